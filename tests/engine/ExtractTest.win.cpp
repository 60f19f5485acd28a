// The extraction action writes the script's files for the chosen language
// with progress before each file, protects locked targets, and deploys the
// uninstaller with its data file and registry entry.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Handles.h"
#include "setup/core/ApplicationRepository.h"
#include "setup/core/Installer.h"
#include "setup/core/actions/InstallerActionExtract.h"
#include "setup/core/actions/InstallerFileOperations.h"
#include "setup/core/package/SetupPackageReader.h"
#include "tests/engine/EngineFixture.h"
#include "tests/os/OsTestFolder.h"
#include "tests/os/UnixSide.h"
#include "tests/support/PendingRestartOperations.h"
#include "tests/support/TestPaths.h"

namespace {
class TExtractProductInfo : public TTestProductInfo {
 public:
  using TTestProductInfo::TTestProductInfo;
  void PopulateActions(const TInstallerActionProc& add) const override { add(&TInstallerActionExtract::Create); }
};

const std::string kComponents =
    "<Components>"
    "<File name=\"$DEST\\a.txt\">a.txt</File>"
    "<File name=\"$DEST\\Sub\\b.txt\">b.txt</File>"
    "<File name=\"$DEST\\ReadMe.txt\" lang-family=\"EN\">ReadMe_EN.txt</File>"
    "<File name=\"$DEST\\ReadMe.txt\" lang-family=\"RU\">ReadMe_RU.txt</File>"
    "<File name=\"$DEST\\Deep\\er\\c.txt\">c.txt</File>"
    "</Components>";
const char16_t* const kExtracted[] = {u"a.txt", u"Sub\\b.txt", u"ReadMe.txt", u"Deep\\er\\c.txt"};

// A file held open the way a running program holds its image: others may
// read it, nobody may write it; `allowRename` lets it be renamed too.
TRukHandle LockFile(const std::u16string& fileName, bool allowRename) {
  DWORD share = FILE_SHARE_READ | (allowRename ? FILE_SHARE_DELETE : 0);
  return TRukHandle(CreateFileW(rukW(fileName), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr));
}

class TProgressListener : public IInstallerNotify {
 public:
  void Notify(int code, intptr_t data) override {
    if (code == incProgress && onProgress) onProgress(static_cast<int>(data & 0xFFFF));
  }
  std::function<void(int)> onProgress;
};

// Answers the locked-file question from the test, on the main thread.
class TFakeQuestions : public IInstallerQuestions {
 public:
  TInstallerLockedFileAnswer AskLockedFile(const std::u16string& text) override { return answer(text); }
  std::function<TInstallerLockedFileAnswer(const std::u16string&)> answer = [](const std::u16string&) {
    return TInstallerLockedFileAnswer::Abort;
  };
};

class Extract : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ProductInfoClass;
    ProductInfoClass = [](const IInstallerRun& run) -> std::unique_ptr<TInstallerProductInfo> {
      return std::make_unique<TExtractProductInfo>(run);
    };
    destination = folder.Path + u"Dest\\";
    TInstallerApplicationRepository::Unregister(u"Extract Test");
  }
  void TearDown() override {
    installer.reset();
    TInstallerApplicationRepository::Unregister(u"Extract Test");
    ProductInfoClass = saved_;
  }
  void Run(const std::u16string& extraSwitches = {}) {
    TInstallerServices services = TInstallerServices::Standard();
    TTestFiles setup{{u"Install.xml", TestScript("Extract Test", kComponents)},
                     {u"English.lng",
                      "[Common]\r\nA4=Copying files\r\nA7=Writing the uninstaller\r\nE1=Cannot write %s\r\n"
                      "E3=Cannot create folder %s\r\nQM2=File %s is in use\r\n"}};
    TTestFiles product{{u"a.txt", "alpha"}, {u"b.txt", "beta"}, {u"ReadMe_EN.txt", "english"},
                       {u"ReadMe_RU.txt", "russian"}, {u"c.txt", "gamma"}};
    services.CreateResources = [=](const IInstallerRun& run) {
      return std::make_unique<TInstallerResources>(run, MakeTestPackage(setup), MakeTestPackage(product));
    };
    installer = std::make_unique<TInstaller>(u"/AUTO=\"" + destination + u"\" " + extraSwitches, services);
    installer->Resources().InitializeLanguages(u"English.lng");
    installer->AddListener(&listener);
    installer->SetQuestions(&questionsHost);
    installer->Start(true);
  }
  std::u16string ErrorsText() const { return installer->Errors().Text(); }
  void ReadUninstallIni(TRukIniFile& ini) const {
    TSetupPackageReader package(destination + u"Uninstall.dat");
    std::unique_ptr<TRukMemoryStream> stream;
    if (package.Extract(u"Uninstall.ini", stream)) ini.LoadFromStream(*stream);
  }
  // Answers every question with `answer` and counts them.
  void AnswerQuestions(TInstallerLockedFileAnswer answer) {
    questionsHost.answer = [this, answer](const std::u16string& text) {
      questions.push_back(text);
      EXPECT_EQ(GetCurrentThreadId(), mainThread_);
      return answer;
    };
  }

  TOsTestFolder folder{u"extract"};
  std::u16string destination;
  TProgressListener listener;
  TFakeQuestions questionsHost;
  std::unique_ptr<TInstaller> installer;
  std::vector<std::u16string> questions;

 private:
  TInstallerProductInfoClass saved_ = nullptr;
  DWORD mainThread_ = GetCurrentThreadId();
};

std::u16string RegisteredUninstaller() {
  wchar_t text[1024] = {};
  DWORD size = sizeof(text);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, rukW(TInstallerApplicationRepository::KeyPath(u"Extract Test")),
                   L"DisplayIcon", RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
    return {};
  return rukFromW(text);
}
}  // namespace

TEST_F(Extract, WritesTheLanguagesFilesWithProgressBeforeEachAndDeploysTheUninstaller) {
  std::vector<int> progress;
  std::vector<bool> existedAtProgress;
  listener.onProgress = [&](int value) {
    if (value == 0 || (!progress.empty() && progress.back() == value)) return;
    progress.push_back(value);
    existedAtProgress.push_back(rukFileExists(destination + kExtracted[progress.size() - 1]));
  };
  Run();
  ASSERT_FALSE(installer->HasErrors()) << rukToUtf8(ErrorsText());
  EXPECT_EQ(progress, (std::vector<int>{25, 50, 75, 100}));
  EXPECT_EQ(existedAtProgress, (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"ReadMe.txt"), "english");
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"Deep\\er\\c.txt"), "gamma");
  EXPECT_EQ(rukFileSize(destination + u"Uninstall.exe"), rukFileSize(rukGetModuleFileName()));

  TRukIniFile ini;
  ReadUninstallIni(ini);
  ASSERT_EQ(ini.ReadInteger(u"Uninstall", u"Count", 0), 6);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ini.ReadString(u"Uninstall", rukIntToStr(i), u""), kExtracted[i]);
  EXPECT_EQ(ini.ReadString(u"Uninstall", u"4", u""), u"Uninstall.dat");
  EXPECT_EQ(ini.ReadString(u"Uninstall", u"5", u""), u"Uninstall.exe");
  EXPECT_EQ(RegisteredUninstaller(), destination + u"Uninstall.exe");
}

TEST_F(Extract, PortableInstallHasNoRegistryEntry) {
  Run(u"/PORTABLE");
  ASSERT_FALSE(installer->HasErrors()) << rukToUtf8(ErrorsText());
  EXPECT_TRUE(rukFileExists(destination + u"Uninstall.exe"));
  EXPECT_TRUE(rukFileExists(destination + u"Uninstall.dat"));
  EXPECT_EQ(RegisteredUninstaller(), u"");
}

TEST_F(Extract, LockedIdenticalFileIsLeftAloneWithoutAQuestion) {
  ASSERT_TRUE(TOsTestFolder::WriteFile(destination + u"a.txt", "alpha"));
  TRukHandle lock = LockFile(destination + u"a.txt", false);
  ASSERT_TRUE(lock);
  AnswerQuestions(TInstallerLockedFileAnswer::Abort);
  Run();
  EXPECT_FALSE(installer->HasErrors()) << rukToUtf8(ErrorsText());
  EXPECT_TRUE(questions.empty());
  EXPECT_FALSE(rukFileExists(destination + u"a.txt.bak"));
}

TEST_F(Extract, LockedDifferentFileIsMovedAsideAndWritten) {
  ASSERT_TRUE(TOsTestFolder::WriteFile(destination + u"a.txt", "old"));
  TRukHandle lock = LockFile(destination + u"a.txt", true);
  ASSERT_TRUE(lock);
  AnswerQuestions(TInstallerLockedFileAnswer::Abort);
  Run();
  EXPECT_FALSE(installer->HasErrors()) << rukToUtf8(ErrorsText());
  EXPECT_TRUE(questions.empty());
  lock = TRukHandle();
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"a.txt"), "alpha");
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"a.txt.bak"), "old");
}

// The file cannot even be moved aside: the user decides.
TEST_F(Extract, LockedFileThatCannotMoveAsksAndAbortOrIgnore) {
  ASSERT_TRUE(TOsTestFolder::WriteFile(destination + u"a.txt", "old"));
  TRukHandle lock = LockFile(destination + u"a.txt", false);
  ASSERT_TRUE(lock);
  AnswerQuestions(TInstallerLockedFileAnswer::Abort);
  Run();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], u"File " + destination + u"a.txt is in use");
  ASSERT_EQ(installer->Errors().Count(), 1u);
  EXPECT_TRUE(installer->Errors()[0].starts_with(destination + u"a.txt\r\nCannot write " + destination + u"a.txt"))
      << rukToUtf8(ErrorsText());
  EXPECT_FALSE(rukFileExists(destination + u"Sub\\b.txt"));  // the run ended there

  installer.reset();
  questions.clear();
  AnswerQuestions(TInstallerLockedFileAnswer::Ignore);
  Run();
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_FALSE(installer->HasErrors()) << rukToUtf8(ErrorsText());
  EXPECT_TRUE(rukFileExists(destination + u"Uninstall.exe"));
  lock = TRukHandle();
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"a.txt"), "old");
}

// Once the run is told to stop, a question is answered Abort without being
// asked: the main thread may be waiting for the worker.
TEST_F(Extract, AStoppedRunAsksNoMoreAndEndsCancelled) {
  ASSERT_TRUE(TOsTestFolder::WriteFile(destination + u"a.txt", "old"));
  TRukHandle lock = LockFile(destination + u"a.txt", false);
  ASSERT_TRUE(lock);
  questionsHost.answer = [this](const std::u16string& text) {
    questions.push_back(text);
    installer->RequestStop();
    return TInstallerLockedFileAnswer::Retry;
  };
  Run();
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_TRUE(installer->WasCancelled());
  EXPECT_TRUE(ErrorsText().find(u"Cannot write " + destination + u"a.txt") != std::u16string::npos)
      << rukToUtf8(ErrorsText());
  lock = TRukHandle();
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"a.txt"), "old");
}

// A target that cannot be read cannot be compared, so it is never moved
// aside unseen. Held against readers by another program, the user decides;
// unreadable for good (here a folder in its place, as a file without read
// rights on Windows), it ends the run with its name and stays as it is.
TEST_F(Extract, UnreadableTargetIsNeverMovedAside) {
  ASSERT_TRUE(TOsTestFolder::WriteFile(destination + u"a.txt", "old"));
  TRukHandle lock(CreateFileW(rukW(destination + u"a.txt"), GENERIC_WRITE, FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(lock);
  AnswerQuestions(TInstallerLockedFileAnswer::Ignore);
  Run();
  EXPECT_FALSE(installer->HasErrors()) << rukToUtf8(ErrorsText());
  EXPECT_EQ(questions.size(), 1u);
  lock = TRukHandle();
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"a.txt"), "old");
  EXPECT_FALSE(rukFileExists(destination + u"a.txt.bak"));

  installer.reset();
  questions.clear();
  ASSERT_TRUE(rukDeleteFile(destination + u"Sub\\b.txt"));
  ASSERT_TRUE(TOsTestFolder::WriteFile(destination + u"Sub\\b.txt\\mine.txt", "mine"));
  Run();
  ASSERT_EQ(installer->Errors().Count(), 1u);
  EXPECT_TRUE(installer->Errors()[0].starts_with(destination + u"Sub\\b.txt\r\n")) << rukToUtf8(ErrorsText());
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"Sub\\b.txt\\mine.txt"), "mine");
  EXPECT_FALSE(rukDirectoryExists(destination + u"Sub\\b.txt.bak"));
}

TEST_F(Extract, UncreatableFolderEndsTheRunWithTheFolderText) {
  ASSERT_TRUE(TOsTestFolder::WriteFile(folder.Path + u"Blocker"));
  destination = folder.Path + u"Blocker\\Dest\\";
  Run();
  ASSERT_EQ(installer->Errors().Count(), 1u);
  EXPECT_TRUE(installer->Errors()[0].starts_with(destination + u"a.txt\r\nCannot create folder " + destination))
      << rukToUtf8(ErrorsText());
}

// Links a user planted in the destination, in place of a file or of a folder
// on its way (made from the Linux side; Wine cannot remove them): the run
// stops with the file's name and writes nothing behind the link.
TEST_F(Extract, ALinkInPlaceOfATargetOrItsFolderStopsTheRun) {
  const std::u16string outside = folder.Path + u"outside\\";
  for (const char16_t* planted : {u"a.txt", u"Sub", u"Deep"}) {
    SCOPED_TRACE(rukToUtf8(planted));
    installer.reset();
    rukDeleteDirectory(destination, true);
    ASSERT_TRUE(TOsTestFolder::WriteFile(outside + u"a.txt", "theirs"));
    ASSERT_TRUE(rukForceDirectories(destination));
    TUnixLinks links;
    ASSERT_TRUE(links.Add(destination + planted, rukSameText(planted, u"a.txt") ? outside + u"a.txt" : outside));
    Run();
    ASSERT_EQ(installer->Errors().Count(), 1u);
    EXPECT_NE(installer->Errors()[0].find(u"A link stands in place"), std::u16string::npos) << rukToUtf8(ErrorsText());
    std::vector<std::u16string> left;
    rukEnumFiles(outside, {}, [&](const std::u16string& p) { left.push_back(p); }, rfkAll, true);
    EXPECT_EQ(left, std::vector<std::u16string>{outside + u"a.txt"});
    EXPECT_EQ(TOsTestFolder::ReadFile(outside + u"a.txt"), "theirs");
  }
}

namespace {
// The temporary folder of this process moved elsewhere for a while.
class TTempFolderScope {
 public:
  explicit TTempFolderScope(const std::u16string& folder) {
    wchar_t old[MAX_PATH + 1] = {};
    hadTmp_ = GetEnvironmentVariableW(L"TMP", old, MAX_PATH + 1) > 0;
    oldTmp_ = rukFromW(old);
    SetEnvironmentVariableW(L"TMP", rukW(folder));
  }
  ~TTempFolderScope() { SetEnvironmentVariableW(L"TMP", hadTmp_ ? rukW(oldTmp_) : nullptr); }

 private:
  bool hadTmp_ = false;
  std::u16string oldTmp_;
};
}  // namespace

TEST(FileOperations, DeleteFileOrDelayRemovesReadOnlyAndSchedulesAFileThatCannotMove) {
  TOsTestFolder folder{u"delete"};
  std::u16string readOnly = folder.Path + u"read-only.txt";
  ASSERT_TRUE(TOsTestFolder::WriteFile(readOnly));
  ASSERT_TRUE(rukFileSetAttr(readOnly, FILE_ATTRIBUTE_READONLY));
  DeleteFileOrDelay(readOnly);
  EXPECT_FALSE(rukFileExists(readOnly));
  DeleteFileOrDelay(readOnly);  // gone already: nothing

  // Held open by a program that lets nobody delete or rename it: it stays
  // until the restart, which deletes it under its own name.
  std::u16string held = folder.Path + u"held.dll";
  ASSERT_TRUE(TOsTestFolder::WriteFile(held, "held"));
  TRukHandle lock = LockFile(held, false);
  ASSERT_TRUE(lock);
  TPendingRestartOperations pending;
  EXPECT_NO_THROW(DeleteFileOrDelay(held));
  EXPECT_EQ(TOsTestFolder::ReadFile(held), "held");
  EXPECT_EQ(pending.Added(), (std::vector<std::u16string>{held}));
}

// A loaded library cannot be deleted but can be renamed within its volume.
// Whether it goes to the temporary folder or, when that is on another
// volume, to a fresh name beside it: its own name is free at once, only the
// moved file is scheduled for deletion at the restart, and nothing is ever
// copied to another volume.
TEST(FileOperations, DeleteFileOrDelayMovesALoadedLibraryAsideAndSchedulesOnlyTheCopy) {
  TOsTestFolder folder{u"reboot"};
  // Wine shows Linux's RAM disk as a folder of drive Z:, another volume: a
  // library in use cannot be copied there and deleted here.
  const std::u16string otherVolume =
      TestHostPath("/dev/shm/") + rukExtractFileName(rukExcludeTrailingPathDelimiter(folder.Path)) + u"\\";
  ASSERT_TRUE(rukForceDirectories(otherVolume));
  struct TRemover {
    std::u16string folder;
    ~TRemover() { rukDeleteDirectory(folder, true); }
  } removeOtherVolume{otherVolume};
  const std::u16string library = TestBinaryPath("tests/markers/marker.dll");
  for (const std::u16string& tempFolder : {rukGetTempPath(), otherVolume}) {
    SCOPED_TRACE(rukToUtf8(tempFolder));
    const std::u16string fileName = folder.Path + u"in use.dll";
    ASSERT_TRUE(CopyFileW(rukW(library), rukW(fileName), FALSE));
    std::unique_ptr<HINSTANCE__, decltype(&FreeLibrary)> module(
        LoadLibraryExW(rukW(fileName), nullptr, DONT_RESOLVE_DLL_REFERENCES), &FreeLibrary);
    ASSERT_TRUE(module);
    ASSERT_FALSE(DeleteFileW(rukW(fileName)));  // what makes the fallback necessary
    TPendingRestartOperations pending;
    {
      TTempFolderScope temp(tempFolder);
      DeleteFileOrDelay(fileName);
    }
    EXPECT_FALSE(rukFileExists(fileName));
    const std::vector<std::u16string> scheduled = pending.Added();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_FALSE(rukSameText(scheduled[0], fileName));
    EXPECT_TRUE(rukSameText(rukExtractFilePath(scheduled[0]), tempFolder == otherVolume ? folder.Path : tempFolder));
    EXPECT_TRUE(rukFileExists(scheduled[0]));
    TRukFindFileInfo copied;
    EXPECT_FALSE(rukFindFirst(otherVolume, u"", u"*", rfkAll, copied)) << rukToUtf8(copied.Name);
    module.reset();
    rukDeleteFile(scheduled[0]);
  }
}

TEST(FileOperations, CopyFileOrFailNamesBothPaths) {
  TOsTestFolder folder{u"copy"};
  try {
    CopyFileOrFail(folder.Path + u"missing.txt", folder.Path + u"target.txt");
    FAIL() << "no error";
  } catch (const ERukOSError& e) {
    EXPECT_NE(e.Message().find(folder.Path + u"missing.txt -> " + folder.Path + u"target.txt"), std::u16string::npos);
  }
}

// Where no box may be shown, a file in use takes its new content at the next
// restart: the content waits beside it and the run says a restart is needed.
TEST_F(Extract, AFileInUseCanBeReplacedAtTheNextRestart) {
  TPendingRestartOperations pending;
  ASSERT_TRUE(TOsTestFolder::WriteFile(destination + u"a.txt", "old"));
  TRukHandle lock = LockFile(destination + u"a.txt", false);
  ASSERT_TRUE(lock);
  AnswerQuestions(TInstallerLockedFileAnswer::ReplaceAtRestart);
  Run();
  EXPECT_FALSE(installer->HasErrors()) << rukToUtf8(ErrorsText());
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_TRUE(installer->RestartNeeded());
  lock = TRukHandle();
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"a.txt"), "old");
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"a.txt.new"), "alpha");
  EXPECT_EQ(pending.AddedRenames(),
            (std::vector<std::u16string>{destination + u"a.txt.new -> " + destination + u"a.txt"}));
  EXPECT_TRUE(rukFileExists(destination + u"Sub\\b.txt"));  // the run went on
}
