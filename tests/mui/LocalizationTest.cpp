/*
 * Tests the localisation texts: loading a language file from the language folder, merging English
 * beneath it key by key, setting the file's ANSICP code page before English is decoded, the order
 * in which listeners and windows are notified, and the process-wide LangGet, LangApplyTo and
 * LangGetInfo. Each test writes English, German and Russian files into a scratch folder, with the
 * default code page set to 0 for the test and restored afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Ruk/Base/DefaultCodePage.h"
#include "Ruk/Base/MUI.h"
#include "Ruk/Base/StringList.h"
#include "tests/support/DefaultCodePageScope.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

namespace {
// English is written without a byte order mark, so its 8-bit text shows which
// code page decoded it.
const std::string kEnglish =
    "[File]\r\nName=English\r\nLangId=1033\r\n"
    "[Common]\r\nOk=OK\r\nCancel=Cancel\r\nEmpty=English text\r\nAccent=\xC0\r\n"
    "[OnlyEnglish]\r\nk=english only\r\n";
// German has a byte order mark, ANSICP=1251, an empty Empty value, no Cancel, and a section
// English lacks.
const std::string kGerman =
    "\xEF\xBB\xBF[File]\r\nName=Deutsch\r\nANSICP=1251\r\n"
    "[Common]\r\nOk=Gut\r\nEmpty=\r\n"
    "[OnlyGerman]\r\nk=nur deutsch\r\n";
// Russian has a byte order mark; the tests show that no English is merged beneath it.
const std::string kRussian = "\xEF\xBB\xBF[File]\r\nName=Russian\r\n[Common]\r\nOk=Da\r\n";

class Localization : public ::testing::Test {
 protected:
  // The bytes are written exactly, so byte order marks and CR LF line ends reach the parser
  // unchanged; the language folder is set last.
  void SetUp() override {
    WriteFileBytes(folder_.File("English.lng"), kEnglish);
    WriteFileBytes(folder_.File("German.lng"), kGerman);
    WriteFileBytes(folder_.File("Russian.lng"), kRussian);
    texts_.SetLanguageFolder(folder_.Folder());
  }

  // Members are built in declaration order, so the folder exists and the code page is 0 before
  // texts_ is made, and they are destroyed in reverse.
  TScratchFolder folder_{"vexal-mui"};
  // 0 is also what loading English, which has no ANSICP, leaves as the default code page.
  TDefaultCodePageScope codePage_{0};
  TRukLocalization texts_;
};

// Records the order in which the notifications arrive.
class RecordingListener : public IRukLocalizationListener,
                          public IRukLocalizationListener2,
                          public IRukLocalizationListener3 {
 public:
  // One object implements all three listener interfaces, so the log shows when each kind of call
  // arrives.
  explicit RecordingListener(std::vector<std::string>& log) : log_(log) {}
  void LocalizationChanged() override { log_.push_back("base"); }
  void LocalizationChanged2() override { log_.push_back("2"); }
  void LocalizationChanged3() override { log_.push_back("3"); }

 private:
  std::vector<std::string>& log_;
};

class SelfRemovingListener : public IRukLocalizationListener2, public IRukLocalizationListener {
 public:
  explicit SelfRemovingListener(TRukLocalization& texts) : texts_(texts) {}
  // Removes itself during the second-stage call, so it must not receive the later base call.
  void LocalizationChanged2() override {
    ++calls;
    texts_.RemoveListener(this);
  }
  void LocalizationChanged() override { ++calls; }
  int calls = 0;

 private:
  TRukLocalization& texts_;
};

// Restores the process-wide localisation after a test that loads into it.
class ProcessTextsScope {
 public:
  // Saves the process instance's language folder before pointing it at the test folder.
  explicit ProcessTextsScope(const std::u16string& folder) : saved_(rukLocalization().LanguageFolder()) {
    rukLocalization().SetLanguageFolder(folder);
  }
  // The loaded texts are cleared before the folder is restored, so later tests see an empty
  // process localisation.
  ~ProcessTextsScope() {
    rukLocalization().Clear();
    rukLocalization().SetLanguageFolder(saved_);
  }

 private:
  std::u16string saved_;
};
}  // namespace

TEST_F(Localization, TranslationFallsBackToEnglishKeyByKey) {
  texts_.LoadFromFile(u"German.lng");  // a bare name comes from the language folder
  EXPECT_EQ(texts_.ReadString(u"Common", u"Ok", u""), u"Gut");
  // German has no Cancel, so the English value shows through.
  EXPECT_EQ(texts_.ReadString(u"Common", u"Cancel", u""), u"Cancel");
  EXPECT_EQ(texts_.ReadString(u"Common", u"Empty", u"-"), u"");  // present but empty stays empty
  EXPECT_EQ(texts_.ReadString(u"OnlyGerman", u"k", u""), u"nur deutsch");
  // A section only English has is merged in as well.
  EXPECT_EQ(texts_.ReadString(u"OnlyEnglish", u"k", u""), u"english only");
}

TEST_F(Localization, AnsiCodePageIsSetBeforeEnglishIsMerged) {
  texts_.LoadFromFile(folder_.File("German.lng"));
  // ANSICP is applied before English is decoded, so English's byte 0xC0, which has no byte order
  // mark, reads as U+0410.
  EXPECT_EQ(rukDefaultCodePage(), 1251u);
  EXPECT_EQ(texts_.ReadString(u"Common", u"Accent", u""), u"\u0410");  // 0xC0 in code page 1251

  texts_.LoadFromFile(folder_.File("English.lng"));  // no ANSICP: back to the system's code page
  EXPECT_EQ(rukDefaultCodePage(), 0u);
}

TEST_F(Localization, EnglishAndRussianMergeNothing) {
  // An upper-case copy shows the file name is compared without case.
  WriteFileBytes(folder_.File("RUSSIAN.LNG"), kRussian);
  for (const char* name : {"Russian.lng", "RUSSIAN.LNG"}) {
    texts_.LoadFromFile(folder_.File(name));
    EXPECT_FALSE(texts_.SectionExists(u"OnlyEnglish")) << name;
    // With nothing merged, the default comes back.
    EXPECT_EQ(texts_.ReadString(u"Common", u"Cancel", u"none"), u"none");
  }
  // English loaded by itself still reads its own keys.
  texts_.LoadFromFile(u"English.lng");
  EXPECT_EQ(texts_.ReadString(u"Common", u"Cancel", u""), u"Cancel");
}

TEST_F(Localization, MissingFilesLeaveTheTextsEmpty) {
  // With no English file, German still loads and nothing is merged.
  std::filesystem::remove(std::filesystem::path(folder_.File("English.lng")));
  texts_.LoadFromFile(u"German.lng");
  EXPECT_EQ(texts_.ReadString(u"Common", u"Ok", u""), u"Gut");
  EXPECT_FALSE(texts_.SectionExists(u"OnlyEnglish"));
  // A missing file empties the texts instead of keeping the German ones.
  texts_.LoadFromFile(u"Missing.lng");
  EXPECT_TRUE(texts_.IsEmpty());
}

TEST_F(Localization, NotificationOrder) {
  std::vector<std::string> log;
  RecordingListener first(log), second(log);
  texts_.AddListener(&first);
  texts_.AddListener(&second);
  texts_.AddListener(&first);  // registered once
  // The windows are told with message 1125, after the second- and third-stage calls and before the
  // base ones.
  texts_.NotifyWindows = [&](uint32_t message) {
    EXPECT_EQ(message, 1125u);
    log.push_back("windows");
  };
  texts_.LoadFromFile(u"German.lng");
  // Every listener's 2, then every 3, then the windows, then every base call; first is counted
  // once although it was added twice.
  EXPECT_EQ(log, (std::vector<std::string>{"2", "2", "3", "3", "windows", "base", "base"}));

  log.clear();
  texts_.RemoveListener(&first);
  // LangChanged sends the same sequence without loading anything.
  texts_.LangChanged();
  EXPECT_EQ(log, (std::vector<std::string>{"2", "3", "windows", "base"}));
}

TEST_F(Localization, ListenerMayUnregisterWhileNotified) {
  SelfRemovingListener listener(texts_);
  std::vector<std::string> log;
  RecordingListener other(log);
  texts_.AddListener(&listener);
  texts_.AddListener(&other);
  texts_.LangChanged();
  EXPECT_EQ(listener.calls, 1);  // its base notification comes after it left
  // other still gets all three calls, so the removal during notification does not make it skip
  // one.
  EXPECT_EQ(log, (std::vector<std::string>{"2", "3", "base"}));
}

TEST_F(Localization, LangGetAndLangApplyToReadTheProcessTexts) {
  WriteFileBytes(folder_.File("Lists.lng"),
                 "\xEF\xBB\xBF[Common]\r\nTwo=first\\nsecond\r\n[Items]\r\ni[0]=Zero\r\ni[2]=Two\\nlines\r\n");
  ProcessTextsScope scope(folder_.Folder());
  rukLocalization().LoadFromFile(u"Lists.lng");
  // rukLocalization gives the same instance on every call.
  EXPECT_EQ(&rukLocalization(), &rukLocalization());
  // The \n escape in loaded text becomes CR LF.
  EXPECT_EQ(LangGet(u"Common", u"Two", u""), u"first\r\nsecond");
  // Section and key match without case; OK is the value merged from English.
  EXPECT_EQ(LangGet(u"common", u"OK", u"de\\nfault"), u"OK");  // merged from English
  // A default is returned as given, escape and all.
  EXPECT_EQ(LangGet(u"Common", u"None", u"de\\nfault"), u"de\\nfault");

  TRukStringList items{u"a", u"b", u"c", u"d"};
  // Each i[n] replaces the item at index n; items with no entry keep their text.
  LangApplyTo(u"Items", items);
  EXPECT_EQ(items.ToVector(), (std::vector<std::u16string>{u"Zero", u"b", u"Two\r\nlines", u"d"}));
}

TEST_F(Localization, LanguageInformation) {
  TRukIniFile file;
  file.LoadFromString(u"[File]\r\nName=Deutsch\r\nAuthor=Team\r\nLangId=1031\r\nVersionId=5400\r\n");
  TRukLocalizationInfo info;
  EXPECT_TRUE(LangGetInfo(file, info, nullptr));
  EXPECT_EQ(info.Name, u"Deutsch");
  EXPECT_EQ(info.Author, u"Team");
  EXPECT_EQ(info.LangId, 1031);
  EXPECT_EQ(info.VersionId, 5400);

  // info is reused, so these checks also show that the earlier values are overwritten; a LangId
  // that is not a number reads as 0, and with no Icon the icon stays empty while the call still
  // succeeds.
  file.LoadFromString(u"[Common]\r\nk=v\r\n[File]\r\nLangId=x\r\n");
  TRukIcon icon;
  EXPECT_TRUE(LangGetInfo(file, info, &icon));
  EXPECT_EQ(info.Name, u"");
  EXPECT_EQ(info.LangId, 0);
  EXPECT_TRUE(icon.Empty());
}
