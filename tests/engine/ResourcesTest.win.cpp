/*
 * Checks how run resources read the setup and product packages: stream lookup with the product
 * package first and names matched regardless of case, string lists and images decoded from
 * streams, language files listed and layered over English, and texts and paths expanded with
 * macros. The path tests set the run's destPath and read it back through $DEST.
 */
#include <gtest/gtest.h>

#include <shlobj.h>

#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Shell.h"
#include "Ruk/UI/Win/Controls/Image.h"
#include "setup/core/InstallerExceptions.h"

namespace {

// Rewinds before reading, so a stream already read or positioned elsewhere still yields all of its
// Size bytes.
std::string StreamText(TRukStream& stream) {
  std::string text(static_cast<size_t>(stream.Size()), '\0');
  stream.SetPosition(0);
  stream.ReadBuffer(text.data(), text.size());
  return text;
}

// Begins with a UTF-8 byte order mark; TwoLines holds a literal backslash-n and Title the $NAME
// macro, both expanded on reading.
const std::string kEnglish =
    "\xEF\xBB\xBF[File]\r\nName=English\r\nLangId=1033\r\nFamily=EN\r\n"
    "[Common]\r\nE3=Cannot create \"%s\"\r\nE4=Cancelled\r\nTwoLines=one\\ntwo\r\nTitle=$NAME Setup\r\n"
    "Empty=English text\r\n[PageWelcome]\r\nL1=Welcome\r\n";
// Russian lacks E4, empties "Empty", and brings a section English lacks.
const std::string kRussian =
    "\xEF\xBB\xBF[File]\r\nName=\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\r\nLangId=1049\r\nFamily=RU\r\n"
    "[Common]\r\nE3=\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0 \"%s\"\r\nEmpty=\r\n[PageOwn]\r\nL1=own\r\n";
// No byte order mark and no Family key, so its family must come from English underneath.
const std::string kGerman = "[File]\r\nName=Deutsch\r\nLangId=1031\r\n[Common]\r\nE3=Ordner \"%s\"\r\n";

// German.LNG checks a differently cased extension, Lang2 and Lang10 check numeric ordering,
// notes.lng.txt must not count as a language, and shared.txt is shadowed by the product package.
TTestFiles SetupFiles() {
  return {{u"Install.xml", TestScript()},
          {u"English.lng", kEnglish},
          {u"Russian.lng", kRussian},
          {u"German.LNG", kGerman},
          {u"Lang10.lng", "[File]\r\nName=Ten\r\n"},
          {u"Lang2.lng", "[File]\r\nName=Two\r\n"},
          {u"notes.lng.txt", "not a language"},
          {u"License_EN.rtf", "{\\rtf1 English}"},
          {u"License_RU.rtf", "{\\rtf1 Russian}"},
          {u"shared.txt", "from setup"},
          {u"addons.ini", "\xEF\xBB\xBFI0=addons.png\r\nL0=\xD0\x94\xD0\xB0\nCL=/S %s\r\n"}};
}

// Shared.TXT overlaps the setup's shared.txt in a different case, and ReadMe sits in a subfolder.
TTestFiles ProductFiles() { return {{u"Shared.TXT", "from product"}, {u"Docs\\ReadMe.txt", "read me"}}; }

TEST(Resources, StreamsComeFromTheProductPackageFirst) {
  TTestRun run(SetupFiles(), ProductFiles());
  EXPECT_EQ(StreamText(*run.resources->GetStream(u"shared.txt")), "from product");
  // Folder and file names both match regardless of case.
  EXPECT_EQ(StreamText(*run.resources->GetStream(u"DOCS\\readme.TXT")), "read me");
  EXPECT_EQ(StreamText(*run.resources->GetStream(u"License_RU.rtf")), "{\\rtf1 Russian}");
  // Install.xml was already read when the run was built, yet the stream handed out here still
  // starts at position 0.
  EXPECT_EQ(run.resources->GetStream(u"Install.xml")->Position(), 0);
  try {
    run.resources->GetStream(u"Missing.dll");
    FAIL() << "no error";
  } catch (const EInstallerInstallError& e) {
    EXPECT_EQ(e.Message(), u"Cannot locate \"Missing.dll\" file in setup archive");
  }
  EXPECT_TRUE(run.resources->ProductPackageHas(u"shared.txt"));
  EXPECT_FALSE(run.resources->ProductPackageHas(u"Install.xml"));
  // FindSetupStream searches only the setup package and answers null instead of throwing.
  EXPECT_EQ(run.resources->FindSetupStream(u"Docs\\ReadMe.txt"), nullptr);
}

TEST(Resources, StringListsAreDecodedFromTheirByteOrderMark) {
  TTestRun run(SetupFiles(), ProductFiles());
  std::unique_ptr<TRukStringList> addons = run.resources->GetStrings(u"addons.ini");
  // The file mixes CRLF and bare LF line ends, and both split lines.
  EXPECT_EQ(addons->ToVector(), (std::vector<std::u16string>{u"I0=addons.png", u"L0=\u0414\u0430", u"CL=/S %s"}));
  EXPECT_EQ(addons->Values(u"i0"), u"addons.png");
  EXPECT_THROW(run.resources->GetStrings(u"none.ini"), EInstallerInstallError);
}

TEST(Resources, ImagesAreDecodedFromThePackages) {
  // A 3 x 2 PNG.
  const std::string png(
      "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02\x08\x06"
      "\x00\x00\x00\x9D\x74\x66\x1A\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9C\x63\xF8\xCF\xC0\xF0\x1F\x86\x19\x90"
      "\x39\x00\x9B\x7E\x0B\xF5\x72\xB0\xB9\x3C\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82",
      74);
  TTestFiles setup = SetupFiles();
  setup[u"header.png"] = png;
  TTestRun run(setup, {{u"broken.png", "not a picture"}});
  std::unique_ptr<TRukPicture> picture = run.resources->GetImage(u"HEADER.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 3);
  EXPECT_EQ(picture->Height(), 2);
  // A file that exists but does not decode fails with ERukException, unlike a missing file, which
  // fails with the installer's own error.
  EXPECT_THROW(run.resources->GetImage(u"broken.png"), ERukException);
  EXPECT_THROW(run.resources->GetImage(u"missing.png"), EInstallerInstallError);
}

TEST(Resources, ConstructionNeedsTheInstallScript) {
  TTestFiles setup = SetupFiles();
  setup.erase(u"Install.xml");
  try {
    TTestRun run(setup, ProductFiles());
    FAIL() << "no error";
  } catch (const EInstallerInstallError& e) {
    EXPECT_EQ(e.Message(), u"Cannot locate \"Install.xml\" file in setup archive");
  }
}

TEST(Resources, ListsLanguageFilesInLogicalOrder) {
  TTestRun run(SetupFiles(), ProductFiles());
  // Lang2 comes before Lang10 because digit runs compare as numbers; German.LNG counts despite its
  // case and notes.lng.txt does not.
  EXPECT_EQ(run.resources->LanguageFiles().ToVector(),
            (std::vector<std::u16string>{u"English.lng", u"German.LNG", u"Lang2.lng", u"Lang10.lng", u"Russian.lng"}));
  EXPECT_EQ(run.resources->Script().GetSetting(u"ProductName"), u"Vexal Test");
}

TEST(Resources, MissingKeysOfALanguageFallBackToEnglish) {
  TTestRun run(SetupFiles(), ProductFiles());
  run.resources->InitializeLanguages(u"Russian.lng");
  EXPECT_EQ(run.resources->LanguageName(), u"Russian");
  EXPECT_EQ(run.resources->GetString(u"Common", u"E4"), u"Cancelled");
  // A key present but empty in Russian stays empty; only absent keys take the English text.
  EXPECT_EQ(run.resources->GetString(u"Common", u"Empty"), u"");
  EXPECT_EQ(run.resources->GetString(u"PageOwn", u"L1"), u"own");
  EXPECT_EQ(run.resources->GetString(u"PageWelcome", u"L1"), u"Welcome");
  // A key missing from both languages gives an empty string rather than an error.
  EXPECT_EQ(run.resources->GetString(u"Common", u"Nothing"), u"");
  // FormatString reads the key from the Common section and puts the argument in place of %s.
  EXPECT_EQ(run.resources->FormatString(u"E3", u"C:\\X"), u"\u041F\u0430\u043F\u043A\u0430 \"C:\\X\"");
  EXPECT_EQ(run.resources->GetLanguageFamily(), u"RU");
  EXPECT_EQ(StreamText(*run.resources->GetLicenseStream()), "{\\rtf1 Russian}");
}

TEST(Resources, TextsExpandLineBreaksAndMacros) {
  TTestRun run(SetupFiles(), ProductFiles());
  run.resources->InitializeLanguages(u"English.lng");
  EXPECT_EQ(run.resources->LanguageName(), u"English");
  EXPECT_EQ(run.resources->GetString(u"Common", u"TwoLines"), u"one\r\ntwo");
  EXPECT_EQ(run.resources->GetString(u"Common", u"Title"), u"Vexal Test Setup");
}

TEST(Resources, ALanguageWithoutFamilyTakesTheEnglishLicense) {
  TTestRun run(SetupFiles(), ProductFiles());
  run.resources->InitializeLanguages(u"German.LNG");  // no "File"/"Family" key...
  // ...but English's "Family=EN" lies underneath; only a file read alone lacks it.
  EXPECT_EQ(run.resources->GetLanguageFamily(), u"EN");
  EXPECT_EQ(StreamText(*run.resources->GetLicenseStream()), "{\\rtf1 English}");

  TTestFiles setup = SetupFiles();
  setup[u"English.lng"] = "[Common]\r\nA=b\r\n";
  setup[u"Install.xml"] = TestScript("Vexal");
  TTestRun bare(setup, ProductFiles());
  bare.resources->InitializeLanguages(u"English.lng");
  // English without a File section or a Family key still reports EN.
  EXPECT_EQ(bare.resources->GetLanguageFamily(), u"EN");

  setup[u"Install.xml"] = "<r><setup><license><File name=\"License_RU.rtf\" lang-family=\"RU\"/></license></setup></r>";
  TTestRun onlyRussian(setup, ProductFiles());
  onlyRussian.resources->InitializeLanguages(u"English.lng");
  // With no license for the family, the license stream is null rather than an error.
  EXPECT_EQ(onlyRussian.resources->GetLicenseStream(), nullptr);
}

TEST(Resources, TheDefaultLanguageFollowsTheDisplayLanguage) {
  TTestRun run(SetupFiles(), ProductFiles());
  EXPECT_EQ(run.resources->DefaultLanguageFile(1049), u"Russian.lng");
  EXPECT_EQ(run.resources->DefaultLanguageFile(1036), u"English.lng");
  TTestFiles setup = SetupFiles();
  setup.erase(u"English.lng");
  TTestRun noEnglish(setup, ProductFiles());
  // Without English the fallback is the file whose display name sorts first.
  EXPECT_EQ(noEnglish.resources->DefaultLanguageFile(1036), u"German.LNG");  // "Deutsch" sorts first
}

TEST(Resources, PathMacrosAreExpandedInTableOrder) {
  TTestRun run(SetupFiles(), ProductFiles());
  TInstallerResources& r = *run.resources;
  const std::u16string temp = rukGetTempPath();
  run.destPath = u"C:\\Dest\\";
  EXPECT_EQ(r.ExpandMacros(u"$DEST$DEST"), u"C:\\Dest\\C:\\Dest\\");
  EXPECT_EQ(r.ExpandMacros(u"$DEST|$DEST"), u"C:\\Dest\\|C:\\Dest\\");
  // The destination itself holds $TEMP, which the later table entry replaces.
  run.destPath = u"$TEMPVexal\\";
  EXPECT_EQ(r.ExpandMacros(u"$DEST"), temp + u"Vexal\\");
  // $LINK, $NAME and $VERSION take the home page, product name and full version from the script
  // settings.
  EXPECT_EQ(r.ExpandMacros(u"$LINK $NAME $VERSION"), u"https://vexal.example/ Vexal Test 5.40, 2026-11-30");
  EXPECT_EQ(r.ExpandMacros(u"$DESKTOP"), rukShellGetFolderPath(CSIDL_COMMON_DESKTOPDIRECTORY));
  EXPECT_EQ(r.ExpandMacros(u"$STARTMENU"), rukShellGetFolderPath(CSIDL_COMMON_PROGRAMS));
  EXPECT_EQ(r.ExpandMacros(u"$PROGRAMS"), rukShellGetFolderPath(CSIDL_PROGRAM_FILES));
  // The x86 folder is the program files folder with its trailing delimiter removed and " (x86)\"
  // appended.
  EXPECT_EQ(r.ProgramFilesX86Path(), rukExcludeTrailingPathDelimiter(r.ProgramFilesPath()) + u" (x86)\\");
}

TEST(Resources, APathKeepsBackslashNAsAFolderDelimiter) {
  TTestRun run(SetupFiles(), ProductFiles());
  run.destPath = u"C:\\Program Files\\Vexal\\";
  EXPECT_EQ(run.resources->ExpandPath(u"$DEST\\System\\nvdec.dll"), u"C:\\Program Files\\Vexal\\System\\nvdec.dll");
  // ExpandMacros treats the \n of \nvdec as a line break and keeps the doubled backslash after
  // $DEST, both of which ExpandPath avoids.
  EXPECT_EQ(run.resources->ExpandMacros(u"$DEST\\System\\nvdec.dll"),
            u"C:\\Program Files\\Vexal\\\\System\r\nvdec.dll");
  // Components are cleaned: no empty parts, no characters a name cannot hold.
  EXPECT_EQ(run.resources->ExpandPath(u"$DEST\\\\a?b\\c. \\"), u"C:\\Program Files\\Vexal\\ab\\c\\");
}

TEST(Resources, ParallelReadsGetWholeIndependentStreams) {
  TTestFiles product = ProductFiles();
  std::string big(3 << 20, '\0');
  // 3 << 20 is 3,145,728 bytes; the i / 4096 term shifts the pattern for each 4 KiB block, so byte
  // 4096 holds (28672 + 1) mod 256 = 1 and a block read at the wrong offset would not match.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 4096);
  product[u"big.dat"] = big;
  TTestRun run(SetupFiles(), product);
  std::vector<std::thread> threads;
  std::vector<int> good(4, 0);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      // Each of four threads reads the file five times; a true comparison adds one to its count.
      for (int i = 0; i < 5; ++i) good[t] += StreamText(*run.resources->GetStream(u"big.dat")) == big;
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(good, std::vector<int>(4, 5));
}

TEST(Resources, NameDependentMacrosFailOnlyWhereTheNameIsUsed) {
  TTestFiles setup = SetupFiles();
  setup[u"Install.xml"] = "<installer><product/></installer>";
  TTestRun run(setup, ProductFiles());
  run.destPath = u"C:\\D\\";
  // $DEST needs no product name, so it expands even though the script lacks one.
  EXPECT_EQ(run.resources->ExpandPath(u"$DEST\\a"), u"C:\\D\\a");
  try {
    run.resources->ExpandPath(u"$PROGRAMS$NAME");
    FAIL() << "no error";
  } catch (const EInstallerGeneralError& e) {
    EXPECT_EQ(e.Message(), u"TInstallerProductInfo.GetName");
  }
}

}  // namespace
