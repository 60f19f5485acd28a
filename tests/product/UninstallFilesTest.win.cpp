// The uninstaller's file removal: listed files, emptied folders, backups and
// settings on request, and nothing outside the installation or of a system
// folder used as one.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <set>

#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Shell.h"
#include "Ruk/Base/Win/UserAccounts.h"
#include "setup/product/actions/InstallerActionUninstallFiles.h"
#include "setup/product/actions/InstallerProtectedFolders.h"
#include "Ruk/Base/SkippedPaths.h"
#include "tests/os/UnixSide.h"
#include "tests/product/UninstallFixture.h"

namespace {
// Fixture over UninstallTest that runs only the file-removal action. After each test it also
// removes the per-user settings folders of every account, because several tests create those
// folders, or link them, outside the scratch folder.
class UninstallFiles : public UninstallTest {
 protected:
  // Passes an empty protected-folder source, so a list that one test installed does not carry over
  // into the next test. The per-user folders then go before the base TearDown releases the run.
  void TearDown() override {
    TInstallerProtectedFolders::SetSource({});
    for (const std::u16string& profile : UserProfiles()) rukDeleteDirectory(profile, true);
    UninstallTest::TearDown();
  }
  // Runs the action directly on the calling thread, without the worker that RunActions uses. A
  // progress of 100 is taken as the sign that the action ran to its end.
  void Execute() {
    TInstallerActionUninstallFiles action;
    action.Run();
    EXPECT_EQ(action.Progress(), 100);
  }
  // Writes an integer into the [Common] section of the run's settings, where the cases below set
  // RemoveBackups and RemoveContent.
  void SetCommon(const char16_t* key, int value) { installer->Settings().WriteInteger(u"Common", key, value); }
  // The player's per-user settings folder of every account.
  static std::vector<std::u16string> UserProfiles() {
    std::vector<std::u16string> folders;
    auto accounts = TRukUserAccounts::Enumerate();
    for (const TRukUserAccountInfo& account : *accounts) folders.push_back(account.AppDataPath + u"Vexal\\");
    return folders;
  }
};

// The listed entries go, including one repeated in other letter case (VEXAL.EXE) and the
// uninstaller itself. Folders left empty by them, or empty already, go too, while unlisted files
// stay.
TEST_F(UninstallFiles, ListedFilesGoAndTheFoldersTheyEmpty) {
  // The switches are empty, so the run is not unattended; as the table in
  // BackupsAndSettingsGoAsAsked shows, backups then stay unless RemoveBackups is set.
  MakeRun(UninstallIni({"Vexal.exe", "System\\vexal_menu64.dll", "Skins\\Night\\skin.vxs", "VEXAL.EXE",
                        "Uninstall.exe"}),
          u"");
  for (const char16_t* name : {u"Vexal.exe", u"System\\vexal_menu64.dll", u"Skins\\Night\\skin.vxs",
                               u"Uninstall.exe", u"Skins\\Mine\\mine.vxs", u"!Backup\\z.zip"})
    Write(name);
  // Empty\Deeper never held a file, so its removal shows that empty folders go even when nothing
  // listed was in them, down to nested ones.
  ASSERT_TRUE(rukForceDirectories(destination + u"Empty\\Deeper"));
  // Read-only files go too.
  rukFileSetAttr(destination + u"Vexal.exe", FILE_ATTRIBUTE_READONLY);

  Execute();
  for (const char16_t* gone : {u"Vexal.exe", u"System\\vexal_menu64.dll", u"Skins\\Night\\skin.vxs", u"Uninstall.exe"})
    EXPECT_FALSE(FileThere(gone)) << rukToUtf8(gone);
  // Skins\Night is emptied and goes, while Skins itself stays because Skins\Mine still holds the
  // user's file.
  for (const char16_t* gone : {u"System", u"Skins\\Night", u"Empty"}) EXPECT_FALSE(FolderThere(gone)) << rukToUtf8(gone);
  // What the user added and, without the option, the backups stay.
  EXPECT_TRUE(FileThere(u"Skins\\Mine\\mine.vxs"));
  EXPECT_TRUE(FileThere(u"!Backup\\z.zip"));

  // Nothing listed: the empty folders still go, and nothing fails.
  ASSERT_TRUE(rukForceDirectories(destination + u"Again\\Empty"));
  // A second run over the same destination with a count of zero: the whole Again\Empty tree goes,
  // and the user's skin still stays.
  MakeRun(UninstallIni({}), u"");
  Execute();
  EXPECT_FALSE(FolderThere(u"Again"));
  EXPECT_TRUE(FileThere(u"Skins\\Mine\\mine.vxs"));
}

// Each entry tries a different way out of the destination: a parent step, the absolute path, that
// path without its drive letter, parent steps through a real folder with either separator, and a
// parent step with a blank before the separator. Only kept.txt lies inside, and only it goes.
TEST_F(UninstallFiles, EntriesThatLeaveTheDestinationAreNeverDeleted) {
  // folder.Path is the parent of the destination "Vexal Dest\", so outside.txt sits one level
  // above it and Other\x.txt in a sibling folder.
  const std::u16string outside = folder.Path + u"outside.txt";
  const std::u16string sibling = folder.Path + u"Other\\x.txt";
  ASSERT_TRUE(TOsTestFolder::WriteFile(outside));
  ASSERT_TRUE(TOsTestFolder::WriteFile(sibling));
  const std::string outsideFull = rukToUtf8(outside);
  // Drops the drive letter and colon; for example, C:\tmp\outside.txt becomes \tmp\outside.txt, a
  // path rooted at the current drive.
  const std::string outsideNoDrive = outsideFull.substr(2);
  MakeRun(UninstallIni({"..\\outside.txt", outsideFull.c_str(), outsideNoDrive.c_str(), "Skins\\..\\..\\Other\\x.txt",
                        "Skins/../../Other/x.txt", ".. \\outside.txt", "kept.txt"}));
  Write(u"kept.txt");
  // Skins must exist so that "Skins\..\..\Other\x.txt" passes through a real folder instead of
  // stopping at a missing one.
  ASSERT_TRUE(rukForceDirectories(destination + u"Skins"));
  Execute();
  EXPECT_FALSE(FileThere(u"kept.txt"));
  EXPECT_TRUE(rukFileExists(outside));
  EXPECT_TRUE(rukFileExists(sibling));

  // A damaged list: a count beyond its entries and a last line cut short.
  Write(u"kept.txt");
  // Count=99 with only two keys, and the second value cut after "..\". The run still deletes
  // kept.txt and reaches nothing outside.
  MakeRun("[Uninstall]\r\nCount=99\r\n0=kept.txt\r\n1=..\\", u"");
  Execute();
  EXPECT_FALSE(FileThere(u"kept.txt"));
  EXPECT_TRUE(rukFileExists(outside));
  EXPECT_TRUE(rukFileExists(sibling));
}

// Each case sets the switches and the two options (-1 leaves an option unwritten) and states what
// remains. Across these cases, unattended switches alone remove the backups, RemoveContent=1
// removes Profile, and only both options at 1 remove the whole destination with the user's own
// skin.
TEST_F(UninstallFiles, BackupsAndSettingsGoAsAsked) {
  struct {
    const char* name;
    const char16_t* switches;
    int removeBackups, removeContent;  // -1: not set
    bool backupLeft, profileLeft, destinationLeft;
  } const cases[] = {
      {"neither", u"", -1, -1, true, true, true},
      {"unattended defaults", u"/AUTO /SILENT", -1, -1, false, true, true},
      {"unattended, backups kept", u"/AUTO /SILENT", 0, -1, true, true, true},
      {"settings only", u"", -1, 1, true, false, true},
      {"backups only", u"", 1, 0, false, true, true},
      {"everything", u"", 1, 1, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts a new run; MakeRun releases the previous installer first.
    MakeRun(UninstallIni({"Vexal.exe"}), c.switches);
    for (const char16_t* name : {u"Vexal.exe", u"!Backup\\z.zip", u"Profile\\Vexal.ini", u"Skins\\Mine\\mine.vxs"})
      Write(name);
    if (c.removeBackups >= 0) SetCommon(u"RemoveBackups", c.removeBackups);
    if (c.removeContent >= 0) SetCommon(u"RemoveContent", c.removeContent);
    Execute();
    EXPECT_FALSE(FileThere(u"Vexal.exe"));
    EXPECT_EQ(FolderThere(u"!Backup"), c.backupLeft);
    EXPECT_EQ(FolderThere(u"Profile"), c.profileLeft);
    EXPECT_EQ(rukDirectoryExists(destination), c.destinationLeft);
    EXPECT_EQ(FileThere(u"Skins\\Mine\\mine.vxs"), c.destinationLeft);
    // Restores the destination that the "everything" case removes, as SetUp made it, before the
    // next case.
    ASSERT_TRUE(rukForceDirectories(destination));
  }
}

// The per-user folders go only when the destination's Vexal.ini has UserMode=1 under [System] and
// RemoveContent is 1. A missing file, a missing UserMode key, or RemoveContent 0 leaves them in
// place.
TEST_F(UninstallFiles, UserProfilesGoOnlyWithSettingsAndThePlayersUserMode) {
  struct {
    const char* name;
    const char* playerIni;  // null: no Vexal.ini
    int removeContent;
    bool profilesLeft;
  } const cases[] = {
      {"no settings file", nullptr, 1, true},
      {"user mode not written", "[System]\r\nVersion=5400\r\n", 1, true},
      {"user mode, settings kept", "[System]\r\nUserMode=1\r\n", 0, true},
      {"user mode, settings removed", "[System]\r\nUserMode=1\r\n", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeRun(UninstallIni({}), u"");
    // Removes a Vexal.ini that an earlier case wrote, so that a case with a null playerIni really
    // runs without the file.
    rukDeleteFile(destination + u"Vexal.ini");
    if (c.playerIni) Write(u"Vexal.ini", c.playerIni);
    // Each account gets a file in its settings folder, which creates the folder; whether the
    // folder exists afterwards then tells whether the action removed it.
    for (const std::u16string& profile : UserProfiles()) ASSERT_TRUE(TOsTestFolder::WriteFile(profile + u"Vexal.ini"));
    SetCommon(u"RemoveContent", c.removeContent);
    Execute();
    for (const std::u16string& profile : UserProfiles())
      EXPECT_EQ(rukDirectoryExists(profile), c.profilesLeft) << rukToUtf8(profile);
  }
}

TEST_F(UninstallFiles, ASystemFolderAsDestinationLosesOnlyTheListedFiles) {
  // The protected list holds only the destination, so the run treats it as a system folder. Even
  // with unattended switches and both options at 1, only the two listed files go.
  TInstallerProtectedFolders::SetSource([this] { return TInstallerProtectedFolders::TFolderList{destination}; });
  MakeRun(UninstallIni({"Vexal.exe", "System\\vexal_menu64.dll"}), u"/AUTO /SILENT");
  SetCommon(u"RemoveBackups", 1);
  SetCommon(u"RemoveContent", 1);
  for (const char16_t* name : {u"Vexal.exe", u"System\\vexal_menu64.dll", u"notepad.exe", u"!Backup\\theirs.zip",
                               u"Profile\\theirs.ini"})
    Write(name);
  ASSERT_TRUE(rukForceDirectories(destination + u"Empty"));
  Execute();
  EXPECT_FALSE(FileThere(u"Vexal.exe"));
  EXPECT_FALSE(FileThere(u"System\\vexal_menu64.dll"));
  for (const char16_t* kept : {u"notepad.exe", u"!Backup\\theirs.zip", u"Profile\\theirs.ini"})
    EXPECT_TRUE(FileThere(kept)) << rukToUtf8(kept);
  // System stays although its listed file is gone, unlike in ListedFilesGoAndTheFoldersTheyEmpty;
  // folders of a protected destination are not removed, whether empty or not.
  for (const char16_t* kept : {u"Empty", u"System"}) EXPECT_TRUE(FolderThere(kept)) << rukToUtf8(kept);
}

// A user who can write to the installation folder or to their own settings
// folder plants links to a folder and a file elsewhere (another user's, the
// system's): the elevated uninstall deletes nothing there, however it reaches
// it, and records what it left alone.
TEST_F(UninstallFiles, PlantedLinksLeadNoDeletionOutside) {
  // Every link a pass plants leads here, to the four files of theirs. Afterwards all four must
  // still exist, and Vexal.exe must still read "theirs".
  const std::u16string outside = folder.Path + u"outside\\";
  const std::set<std::u16string> theirs{u"Vexal.exe", u"Vexal.ini", u"z.zip", u"Night\\skin.vxs"};
  // First pass: links inside the destination and in place of the per-user folders. Second pass:
  // the destination itself is a link to outside.
  for (bool destinationIsALink : {false, true}) {
    SCOPED_TRACE(destinationIsALink ? "the destination a link" : "links inside");
    // Rewritten on each pass, so both passes start with the same content outside.
    for (const std::u16string& name : theirs) ASSERT_TRUE(TOsTestFolder::WriteFile(outside + name, "theirs"));
    // Through the links these entries name files outside. Skins leads there, so
    // "Skins\Night\skin.vxs" is outside\Night\skin.vxs. "Plugins\Vexal.exe" is outside\Vexal.exe,
    // and "Docs\deep\z.zip" is outside\z.zip.
    MakeRun(UninstallIni({"Vexal.exe", "Skins\\Night\\skin.vxs", "Plugins\\Vexal.exe", "Docs\\deep\\z.zip"}), u"");
    SetCommon(u"RemoveBackups", 1);
    SetCommon(u"RemoveContent", 1);
    TUnixLinks links;
    if (destinationIsALink) {
      // The real destination folder is removed so the link can take its name.
      rukDeleteDirectory(destination, true);
      ASSERT_TRUE(links.Add(destination, outside));
    } else {
      // UserMode=1 together with RemoveContent=1 puts the per-user folders up for removal, so the
      // links in their place are reached too.
      Write(u"Vexal.ini", "[System]\r\nUserMode=1\r\n");
      Write(u"Docs\\own.txt");
      // A file link for the listed Vexal.exe, and folder links for the content, backups, settings
      // and a nested folder.
      ASSERT_TRUE(links.Add(destination + u"Vexal.exe", outside + u"Vexal.exe"));
      for (const char16_t* linked : {u"Skins", u"Plugins", u"!Backup", u"Profile", u"Docs\\deep"})
        ASSERT_TRUE(links.Add(destination + linked, outside));
      for (const std::u16string& profile : UserProfiles()) {
        rukDeleteDirectory(profile, true);
        ASSERT_TRUE(links.Add(profile, outside));
      }
    }
    // Empties the record of skipped paths, so the check below sees only what this run left alone.
    rukClearSkippedPaths();
    Execute();
    std::set<std::u16string> left;
    // Collects every file still below outside, with paths relative to it such as "Night\skin.vxs",
    // to compare with theirs.
    rukEnumFiles(outside, {}, [&](const std::u16string& p) { left.insert(p.substr(outside.size())); }, rfkFiles,
                 true);
    EXPECT_EQ(left, theirs);
    EXPECT_EQ(TOsTestFolder::ReadFile(outside + u"Vexal.exe"), "theirs");
    EXPECT_FALSE(rukSkippedPaths().empty());
    // With both options at 1 the destination's own content still goes, as in the "everything"
    // case; the links stop deletion beyond them, not inside the destination.
    if (!destinationIsALink) EXPECT_FALSE(FileThere(u"Docs\\own.txt"));
    // The links go first and then the destination, so the next pass starts without either.
    links.RemoveAll();
    rukDeleteDirectory(destination, true);
  }
}

// Protected: drive roots in several spellings, a UNC share root, the Windows and Program Files
// folders, a subfolder of Windows, the profile and the folder that holds all profiles. Folders
// below Program Files, the profile or a drive root are not protected.
TEST(ProtectedFolders, DrivesSystemAndUserFoldersAndTheirParents) {
  const std::u16string windows = rukShellGetFolderPath(CSIDL_WINDOWS);
  const std::u16string programs = rukShellGetFolderPath(CSIDL_PROGRAM_FILES);
  const std::u16string profile = rukShellGetFolderPath(CSIDL_PROFILE);
  const std::u16string profiles = rukExtractFilePath(rukExcludeTrailingPathDelimiter(profile));
  const std::pair<std::u16string, bool> cases[] = {
      {u"C:\\", true},
      {u"D:", true},
      {u"\\\\server\\share\\", true},
      {u"\\\\?\\C:\\", true},
      {windows, true},
      {windows + u"System32\\", true},
      {programs, true},
      {u"\\\\?\\" + programs, true},
      {profiles, true},
      {profile, true},
      {rukExcludeTrailingPathDelimiter(profile), true},
      {programs + u"Vexal\\", false},
      {profile + u"Desktop\\Vexal\\", false},
      {u"C:\\Vexal\\", false},
  };
  for (const auto& [path, isProtected] : cases)
    EXPECT_EQ(TInstallerProtectedFolders::IsProtected(path), isProtected) << rukToUtf8(path);
}
}  // namespace

namespace {
// The same folders named otherwise: by a short name, with a trailing dot or
// blank, with the long-path prefix, through a link, or on a drive letter that
// leads to a folder (what subst makes; a link in the prefix's devices).
TEST(ProtectedFolders, AFolderIsKnownHoweverItIsNamed) {
  const std::u16string windows = rukShellGetFolderPath(CSIDL_WINDOWS);
  const std::u16string programs = rukShellGetFolderPath(CSIDL_PROGRAM_FILES);
  const std::u16string profile = rukShellGetFolderPath(CSIDL_PROFILE);
  // Buffer of MAX_PATH characters. GetShortPathNameW returns the length it copied without the
  // terminating null, which resize keeps. On failure it returns 0, which leaves the string empty.
  std::u16string shortPrograms(MAX_PATH, u'\0');
  shortPrograms.resize(GetShortPathNameW(rukW(programs), rukW(shortPrograms), MAX_PATH));
  ASSERT_FALSE(shortPrograms.empty());
  // On a volume that keeps no 8.3 names the short form equals the long one, the first cases would
  // prove nothing, and the test stops here.
  ASSERT_FALSE(rukSameText(shortPrograms, programs)) << "no short name";
  TOsTestFolder folder{u"named"};
  TUnixLinks links;
  ASSERT_TRUE(links.Add(folder.Path + u"windows link", windows));
  ASSERT_TRUE(links.Add(folder.Path + u"profile link", profile));
  ASSERT_TRUE(rukForceDirectories(folder.Path + u"Guarded\\Inside"));
  ASSERT_TRUE(rukForceDirectories(folder.Path + u"Free"));
  // Takes the first letter from P to Y that GetLogicalDrives does not report, where bit 0 stands
  // for A. For example, with only C and D in use, P (bit 15) is free and is taken.
  char16_t drive = 0;
  for (char16_t letter = u'P'; letter <= u'Y' && !drive; ++letter)
    if (!(GetLogicalDrives() & (1u << (letter - u'A')))) drive = letter;
  ASSERT_NE(drive, 0);
  // Maps the letter to the scratch folder, so onDrive + "Guarded\" is the same folder as
  // folder.Path + "Guarded\".
  ASSERT_TRUE(links.AddDrive(drive, folder.Path));
  const std::u16string onDrive = std::u16string(1, drive) + u":\\";

  // Guarded counts as protected because the listed Guarded\Inside lies below it. Free is not
  // protected, whether reached through the drive letter or directly.
  const std::pair<std::u16string, bool> cases[] = {
      {shortPrograms, true},
      {rukIncludeTrailingPathDelimiter(shortPrograms) + u"Vexal\\", false},
      {rukExcludeTrailingPathDelimiter(windows) + u".", true},
      {rukExcludeTrailingPathDelimiter(windows) + u" ", true},
      {rukExcludeTrailingPathDelimiter(windows) + u". .", true},
      {u"\\\\?\\" + windows + u"System32", true},
      {folder.Path + u"windows link\\", true},
      {folder.Path + u"windows link\\System32\\", true},
      {folder.Path + u"profile link", true},
      {onDrive, true},
      {onDrive + u"Guarded\\", true},
      {onDrive + u"Free\\", false},
      {folder.Path + u"Free\\", false},
  };
  for (const auto& [path, isProtected] : cases) {
    // The scratch folder's "Guarded" stands for a system folder.
    TInstallerProtectedFolders::SetSource([&] {
      TInstallerProtectedFolders::TFolderList listed = TInstallerProtectedFolders::SystemFolders();
      listed.push_back(folder.Path + u"Guarded\\Inside\\");
      return listed;
    });
    EXPECT_EQ(TInstallerProtectedFolders::IsProtected(path), isProtected) << rukToUtf8(path);
  }
  // Clears the source this test installed; a plain TEST has no fixture TearDown to do it.
  TInstallerProtectedFolders::SetSource({});
}
}  // namespace
