// The preparation before the files are written: the backup archive read back
// by an independent reader, what is deleted and what an update keeps, the
// rotation of old archives, the limits and errors of the backup, and the
// summary lines.
#include <gtest/gtest.h>

#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Handles.h"
#include "Ruk/Base/Win/UserAccounts.h"
#include "setup/core/portable/SummaryBuilder.h"
#include "setup/product/BackupRotation.h"
#include "setup/product/actions/InstallerActionPrepare.h"
#include "setup/product/tasks/InstallerUpdateTaskRemoveShellMenu.h"
#include "setup/product/tasks/InstallerUpdateTaskRemoveShortcuts.h"
#include "setup/product/tasks/InstallerUpdateTaskRemoveUninstallInfo.h"
#include "setup/product/tasks/InstallerUpdateTaskUpdateConfigs.h"
#include "Ruk/Base/SkippedPaths.h"
#include "tests/os/UnixSide.h"
#include "tests/product/VexalRun.h"
#include "tests/support/AccessList.h"
#include "tests/support/FileBytes.h"
#include "tests/zip/ZipTestReader.h"

namespace {
// The version being installed writes Vexal.exe and Docs\New.txt into the destination, so an update
// without backup deletes the old Vexal.exe as overwritten.
const char kComponents[] =
    "<Components><File name=\"$DEST\\Vexal.exe\"/><File name=\"$DEST\\Docs\\New.txt\">New.txt</File></Components>";

// Archives of earlier runs, oldest first by the date and time in their names.
const char16_t* const kOldArchives[] = {u"z Before install 10.00 [2020.01.01 10-00-00].zip",
                                        u"z Before install 9.00 [2021.01.01 10-00-00].zip",
                                        u"z Before install 5.40 [2022.06.01 10-00-00].zip",
                                        u"z Before install 4.50 [2023.01.01 10-00-00].zip"};

// Reads the archive with the test zip reader rather than the product's code. Entry names come back
// with forward slashes, in a set, so their order is not checked.
std::set<std::string> EntryNames(const std::u16string& archive) {
  std::string bytes = ReadFileBytes(archive);
  std::set<std::string> names;
  for (const ZipTestEntry& entry : ZipReadAll(std::vector<uint8_t>(bytes.begin(), bytes.end())))
    names.insert(entry.name);
  return names;
}

// Sorted by name.
std::vector<std::u16string> Archives(const std::u16string& destination) {
  std::vector<std::u16string> names;
  // Only file names are kept and sorted, so archives of one version sort by date: this run's 5.40
  // archive comes after the 2022 one.
  rukEnumFiles(BackupFolder(destination), u"*.zip;",
               [&](const std::u16string& file) { names.push_back(rukExtractFileName(file)); });
  std::sort(names.begin(), names.end());
  return names;
}

class Prepare : public ::testing::Test {
 protected:
  // The profile is the first enumerated account's application data folder for the test product. It
  // is deleted before and after each test, so nothing from another test is packed or found.
  void SetUp() override {
    std::unique_ptr<TRukUserAccountInfoList> accounts = TRukUserAccounts::Enumerate();
    user = accounts->First().UserName;
    profile = accounts->First().AppDataPath + kTestProductName + u"\\";
    rukDeleteDirectory(profile, true);
  }
  void TearDown() override { rukDeleteDirectory(profile, true); }

  // An installation of version 4500 with a profile of the current user.
  void LayOutInstallation(const std::string& more = {}) {
    // Writes installed settings of version 4500, with any extra lines from more.
    run.WriteInstalledSettings(4500, more);
    // Each file holds its own name as content, so no two files are alike.
    for (const char16_t* name : {u"Vexal.exe", u"Docs\\Old.txt", u"Skins\\My.vxs", u"Icons\\i.ico",
                                 u"Plugins\\Mine\\p.dll", u"Plugins\\vexal_Charts\\c.dll",
                                 u"Plugins\\StreamBox\\s.dll", u"AlbumArts.cache"})
      TOsTestFolder::WriteFile(run.destination + name, rukToUtf8(name));
    // The old archives are empty files, since rotation goes by the date in the name.
    for (const char16_t* name : kOldArchives) TOsTestFolder::WriteFile(BackupFolder(run.destination) + name);
    TOsTestFolder::WriteFile(profile + u"Vexal.ini", "settings");
    TOsTestFolder::WriteFile(profile + u"AlbumArts.db", "cache");
  }
  bool Exists(const std::u16string& relative) const { return rukFileExists(run.destination + relative); }
  void RunPrepare(const std::u16string& switches = {}) {
    run.Create(switches);
    run.RunActions({&TInstallerActionPrepare::Create});
  }

  TVexalTestRun run{kComponents};
  std::u16string user, profile;
};

TEST_F(Prepare, UpdateWithBackupPacksDeletesAndKeeps) {
  LayOutInstallation();
  RunPrepare();
  ASSERT_EQ(run.Errors(), u"");

  // The two oldest went; this run's archive is named by the version being installed.
  std::vector<std::u16string> archives = Archives(run.destination);
  // Four old archives plus this run's make five, and rotation keeps the three newest by the date
  // in the name. The 2023, 2022 and this run's archives stay, while the 2020 (10.00) and 2021
  // (9.00) ones go. By name, 4.50 sorts first, then the two 5.40 archives.
  ASSERT_EQ(archives.size(), 3u);
  EXPECT_EQ(archives[0], kOldArchives[3]);
  EXPECT_EQ(archives[1], kOldArchives[2]);
  EXPECT_TRUE(archives[2].starts_with(u"z Before install 5.40 [20")) << rukToUtf8(archives[2]);
  EXPECT_FALSE(BackupTimeStamp(archives[2]).empty());

  const std::string profiles = "Profiles/" + rukToUtf8(user) + "/";
  // The profile's settings sit under Profiles/<user>/ and the destination's files under Program/.
  // Neither AlbumArts cache is packed, though both exist.
  EXPECT_EQ(EntryNames(BackupFolder(run.destination) + archives[2]),
            (std::set<std::string>{profiles + "Vexal.ini", "Program/Vexal.ini", "Program/Vexal.exe",
                                   "Program/Docs/Old.txt", "Program/Skins/My.vxs", "Program/Icons/i.ico",
                                   "Program/Plugins/Mine/p.dll", "Program/Plugins/vexal_Charts/c.dll",
                                   "Program/Plugins/StreamBox/s.dll"}));

  for (const char16_t* gone : {u"Vexal.exe", u"Vexal.ini", u"Docs\\Old.txt", u"Plugins\\vexal_Charts\\c.dll",
                               u"Plugins\\StreamBox\\s.dll", u"AlbumArts.cache"})
    EXPECT_FALSE(Exists(gone)) << rukToUtf8(gone);
  // A folder whose files all went is removed as well.
  EXPECT_FALSE(rukDirectoryExists(run.destination + u"Docs\\"));
  EXPECT_FALSE(rukDirectoryExists(run.destination + u"Plugins\\vexal_Charts\\"));
  // The user's skins, icons and own plugin survive the update.
  for (const char16_t* kept : {u"Skins\\My.vxs", u"Icons\\i.ico", u"Plugins\\Mine\\p.dll"})
    EXPECT_TRUE(Exists(kept)) << rukToUtf8(kept);
  // The profile stays where the new version keeps it, less the old cache.
  EXPECT_TRUE(rukFileExists(profile + u"Vexal.ini"));
  EXPECT_FALSE(rukFileExists(profile + u"AlbumArts.db"));
}

TEST_F(Prepare, NoBackupDeletesOnlyObsoleteAndOverwrittenFiles) {
  LayOutInstallation();
  RunPrepare(u"/NOBACKUP");
  ASSERT_EQ(run.Errors(), u"");
  // No archive is made, yet rotation still runs. With no archive of this run it keeps the three
  // newest, so only the 2020 one goes.
  EXPECT_EQ(Archives(run.destination),
            (std::vector<std::u16string>{kOldArchives[3], kOldArchives[2], kOldArchives[1]}));
  EXPECT_FALSE(Exists(u"Vexal.exe"));
  EXPECT_FALSE(Exists(u"Plugins\\vexal_Charts\\c.dll"));
  // Without a backup, files the new version does not write stay, settings and cache included.
  for (const char16_t* kept : {u"Vexal.ini", u"Docs\\Old.txt", u"Skins\\My.vxs", u"AlbumArts.cache"})
    EXPECT_TRUE(Exists(kept)) << rukToUtf8(kept);
  EXPECT_TRUE(rukFileExists(profile + u"Vexal.ini"));
}

TEST_F(Prepare, FreshInstallReplacesEverythingButTheBackups) {
  // Older than updatable: installed over, and nothing is kept.
  run.WriteInstalledSettings(3400);
  TOsTestFolder::WriteFile(run.destination + u"Skins\\My.vxs");
  TOsTestFolder::WriteFile(run.destination + u"Plugins\\Mine\\p.dll");
  RunPrepare();
  ASSERT_EQ(run.Errors(), u"");
  // With the Update option off, the user's skins and plugins are deleted too, and the archive
  // holds them.
  EXPECT_FALSE(run.installer->HasOption(TInstallerOption::Update));
  EXPECT_FALSE(Exists(u"Skins\\My.vxs"));
  EXPECT_FALSE(Exists(u"Plugins\\Mine\\p.dll"));
  ASSERT_EQ(Archives(run.destination).size(), 1u);
  EXPECT_EQ(EntryNames(BackupFolder(run.destination) + Archives(run.destination)[0]),
            (std::set<std::string>{"Program/Vexal.ini", "Program/Skins/My.vxs", "Program/Plugins/Mine/p.dll"}));
  // Every user's settings end up in it: only administrators and the
  // installing user may read it (the list as Wine reads it back).
  const std::u16string backups = BackupFolder(run.destination);
  // Both the backup folder and its archive are checked: each must allow someone, but neither
  // Everyone nor the Users group.
  for (const std::u16string& path : {backups, backups + Archives(run.destination)[0]}) {
    std::set<std::u16string> allowed = AllowedSidsOf(path);
    EXPECT_FALSE(allowed.empty()) << rukToUtf8(path);
    EXPECT_FALSE(allowed.count(kEveryoneSid)) << rukToUtf8(path);
    EXPECT_FALSE(allowed.count(kUsersSid)) << rukToUtf8(path);
  }
}

TEST_F(Prepare, PortableUpdateArchivesRelativeNamesAndKeepsItsProfile) {
  run.WriteInstalledSettings(4500, "UserMode=0\r\n");
  TOsTestFolder::WriteFile(run.destination + u"Vexal.exe");
  TOsTestFolder::WriteFile(run.destination + u"Profile\\Vexal.ini");
  RunPrepare();
  ASSERT_EQ(run.Errors(), u"");
  // UserMode=0 in the installed settings makes this a portable update.
  ASSERT_TRUE(run.installer->HasOption(TInstallerOption::Portable));
  ASSERT_EQ(Archives(run.destination).size(), 1u);
  // A portable archive has no Program/ or Profiles/ prefix. Its names are relative to the
  // destination, with the profile folder inside it.
  EXPECT_EQ(EntryNames(BackupFolder(run.destination) + Archives(run.destination)[0]),
            (std::set<std::string>{"Vexal.ini", "Vexal.exe", "Profile/Vexal.ini"}));
  EXPECT_FALSE(Exists(u"Vexal.exe"));
  EXPECT_TRUE(Exists(u"Profile\\Vexal.ini"));
}

TEST_F(Prepare, TooLargeBackupFailsBeforeAnythingIsDeleted) {
  run.WriteInstalledSettings(4500);
  TOsTestFolder::WriteFile(run.destination + u"AlbumArts.cache", std::string(100, 'c'));  // never packed
  {
    // Sparse: the files to pack add up to one byte past the limit at no disk cost.
    TRukHandle big(CreateFileW(rukW(run.destination + u"Big.dat"), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                               nullptr));
    ASSERT_TRUE(big);
    DWORD ignored = 0;
    DeviceIoControl(big.Get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
    LARGE_INTEGER size{};
    // The packed total comes to exactly 0x80000000 bytes: this file's size plus the settings file,
    // the only other file packed.
    size.QuadPart = 0x80000000ll - rukFileSize(run.destination + u"Vexal.ini");
    ASSERT_TRUE(SetFilePointerEx(big.Get(), size, nullptr, FILE_BEGIN) && SetEndOfFile(big.Get()));
  }
  RunPrepare();
  // The size is checked before anything else happens: the settings and cache still exist, and no
  // backup folder was created.
  EXPECT_EQ(run.FirstError(), u"Too many files for backup");
  EXPECT_TRUE(Exists(u"Vexal.ini"));
  EXPECT_TRUE(Exists(u"AlbumArts.cache"));
  EXPECT_FALSE(rukDirectoryExists(BackupFolder(run.destination)));
}

TEST_F(Prepare, FileLockedForWritingStopsTheBackupAndLeavesNoArchive) {
  LayOutInstallation();
  const std::u16string locked = run.destination + u"Docs\\Old.txt";
  // This handle writes and shares only reading, so any later open of the file that does not share
  // writing fails, and the backup's open does.
  TRukHandle writer(CreateFileW(rukW(locked), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(writer);
  RunPrepare();
  writer.Reset();
  const std::u16string error = run.FirstError();
  const std::u16string head = u"An error occurs while backuping the \"" + locked + u"\" file (12)\r\nCannot open file";
  EXPECT_TRUE(error.starts_with(head)) << rukToUtf8(error);
  // Still four archives, so no partial archive is left and no rotation ran. Vexal.exe and the
  // profile cache show that nothing was deleted either.
  EXPECT_EQ(Archives(run.destination).size(), 4u);
  EXPECT_TRUE(Exists(u"Vexal.exe"));
  EXPECT_TRUE(rukFileExists(profile + u"AlbumArts.db"));
}

// A user who can write to the destination or to their own profile plants
// links to folders and files elsewhere (another user's, the system's): the
// elevated preparation reads, packs, copies and deletes nothing there, and
// records what it left alone.
TEST_F(Prepare, PlantedLinksLeadNothingOutside) {
  // The outside files include a settings file and an archive name, each something the preparation
  // packs, rotates or deletes inside the destination.
  const std::u16string outside = run.folder.Path + u"outside\\";
  const std::set<std::u16string> outsideFiles{u"victim.txt", u"c.dll", u"Vexal.ini",
                                              u"z Before install 1.00 [2019.01.01 10-00-00].zip"};
  struct Case {
    const char* name;
    int installed;
    // Links below the destination ("$P": below the user's profile folder of
    // the installed version, "$N": of the version being installed) to the
    // outside folder or one of its files.
    std::vector<std::pair<std::u16string, std::u16string>> links;
  };
  const Case cases[] = {
      {"links inside the destination and the profile",
       4500,
       {{u"Plugins\\vexal_TagLookup", u""},
        {u"Docs\\linked", u""},
        {u"Docs\\leak.txt", u"victim.txt"},
        {u"Vexal.exe", u"c.dll"},
        {u"$P\\Other user", u""},
        {u"$P\\secret.txt", u"victim.txt"}}},
      {"the profile folder itself a link", 4500, {{u"$P", u""}}},
      {"the new profile folder a link", 3999, {{u"$N", u""}}},
  };
  const std::u16string appData = TRukUserAccounts::Enumerate()->First().AppDataPath;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TUnixLinks links;
    for (const std::u16string& name : outsideFiles) TOsTestFolder::WriteFile(outside + name, "outside");
    // An installed version below 4000 keeps its profile in a Vexal3 folder under application data;
    // a later one keeps it in the current profile folder.
    const std::u16string installedProfile = c.installed < 4000 ? appData + u"Vexal3\\" : profile;
    run.WriteInstalledSettings(c.installed);
    TOsTestFolder::WriteFile(run.destination + u"Docs\\Old.txt", "old");
    TOsTestFolder::WriteFile(installedProfile + u"Vexal3.ini", "settings");
    for (const auto& [where, target] : c.links) {
      std::u16string link = where;
      // For example, $P\secret.txt drops three characters and becomes <profile>secret.txt. $P
      // alone is shorter than three, drops two, and becomes the profile folder itself.
      if (link.starts_with(u"$P")) link = installedProfile + link.substr(std::min<size_t>(3, link.size()));
      else if (link.starts_with(u"$N")) link = profile + link.substr(std::min<size_t>(3, link.size()));
      else link = run.destination + link;
      // A folder already in the link's place, such as the profile folder written above, must go
      // before the link can take its name.
      if (rukDirectoryExists(link)) rukDeleteDirectory(link, true);
      // The trailing delimiter is dropped first, so for a folder link its parent is created, not
      // the folder.
      ASSERT_TRUE(rukForceDirectories(rukExtractFilePath(rukExcludeTrailingPathDelimiter(link))));
      ASSERT_TRUE(links.Add(link, outside + target)) << rukToUtf8(link);
    }
    // The skipped-path record is process-wide; clearing it lets the check below see only this
    // case's paths.
    rukClearSkippedPaths();
    RunPrepare();

    std::set<std::u16string> left;
    rukEnumFiles(outside, {}, [&](const std::u16string& p) { left.insert(p.substr(outside.size())); });
    // Outside keeps the same file names, and each file still holds its original text.
    EXPECT_EQ(left, outsideFiles);
    for (const std::u16string& name : outsideFiles) EXPECT_EQ(ReadFileBytes(outside + name), "outside");
    EXPECT_FALSE(rukSkippedPaths().empty());
    for (const std::u16string& archive : Archives(run.destination))
      for (const std::string& entry : EntryNames(BackupFolder(run.destination) + archive)) {
        EXPECT_EQ(entry.find("linked"), std::string::npos) << entry;
        EXPECT_EQ(entry.find("Other user"), std::string::npos) << entry;
        EXPECT_EQ(entry.find("leak"), std::string::npos) << entry;
        EXPECT_EQ(entry.find("secret"), std::string::npos) << entry;
        // In the first case Vexal.exe is itself a link to an outside file, so no entry may carry
        // that name.
        EXPECT_EQ(entry.find("Vexal.exe"), std::string::npos) << entry;
      }
    // Everything is removed per case, so each case starts with no installation.
    links.RemoveAll();
    rukDeleteDirectory(run.destination, true);
    rukDeleteDirectory(installedProfile, true);
    rukDeleteDirectory(profile, true);
    rukDeleteDirectory(outside, true);
  }
}

TEST_F(Prepare, UpdateTasksByOptionsAndInstalledVersion) {
  struct Case {
    const char* installed;  // the settings file, or null
    const char16_t* switches;
    const char16_t* profileFolder;  // below the destination, or null for the user's
    std::vector<std::string> tasks;
  };
  // Tasks are compared by the name of their dynamic type, in the order the action created them.
  const std::string removeAll[] = {typeid(TInstallerUpdateTaskRemoveShellMenu).name(),
                                   typeid(TInstallerUpdateTaskRemoveUninstallInfo).name(),
                                   typeid(TInstallerUpdateTaskRemoveShortcuts).name()};
  const std::string migrate = typeid(TInstallerUpdateTaskUpdateConfigs).name();
  // With no installation, or one below the updatable version, the action makes the three removal
  // tasks. An updatable install, normal or portable, gets the settings migration, and a new
  // portable install gets no task.
  const Case cases[] = {
      {nullptr, u"", nullptr, {removeAll[0], removeAll[1], removeAll[2]}},
      {"Version=4500", u"", nullptr, {migrate}},
      {"Version=3600", u"", nullptr, {removeAll[0], removeAll[1], removeAll[2]}},
      {"Version=4500\r\nUserMode=0", u"", u"Profile\\", {migrate}},
      {nullptr, u"/PORTABLE", u"Profile\\", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.installed ? c.installed : "none");
    TVexalTestRun caseRun;
    if (c.installed) TOsTestFolder::WriteFile(caseRun.destination + u"Vexal.ini", std::string("[System]\r\n") + c.installed);
    // The profile folder is made where the case expects it, below the destination for portable
    // runs.
    rukForceDirectories(c.profileFolder ? caseRun.destination + c.profileFolder : profile);
    caseRun.Create(c.switches);
    TInstallerActionPrepare prepare;
    prepare.PopulateProfiles();
    prepare.CreateUpdateTasks();
    std::vector<std::string> tasks;
    // typeid of a polymorphic reference names the task's dynamic type.
    for (const TInstallerUpdateTask& task : prepare.Tasks()) tasks.push_back(typeid(task).name());
    EXPECT_EQ(tasks, c.tasks);
    rukDeleteDirectory(profile, true);
  }
}

TEST_F(Prepare, SummaryByOptionsAndInstalledVersion) {
  struct Case {
    int installed;  // 0: nothing installed
    const char16_t* switches;
    const char16_t* lines;
  };
  // Installing over 5400 adds a second Type group saying the product is installed already.
  // /NOBACKUP drops the Backup line, and a new portable run shows only its type.
  const Case cases[] = {
      {4500, u"", u"Type\r\nUpdate\r\nBackup\r\n"},
      {4500, u"/NOBACKUP", u"Type\r\nUpdate\r\n"},
      {5400, u"", u"Type\r\nNormal\r\n\r\nType\r\nInstalled already\r\n"},
      {0, u"/PORTABLE /NOBACKUP", u"Type\r\nPortable\r\n"},
  };
  for (const Case& c : cases) {
    TVexalTestRun summaryRun;
    if (c.installed) summaryRun.WriteInstalledSettings(c.installed);
    TInstaller& installer = summaryRun.Create(c.switches);
    TInstallerSummaryBuilder builder(installer.Resources());
    TInstallerActionPrepare().PopulateSummary(builder);
    // Every summary starts with the Folder group and the destination, followed by a blank line.
    EXPECT_EQ(builder.ToString(), u"Folder\r\n" + summaryRun.destination + u"\r\n\r\n" + c.lines)
        << rukToUtf8(c.switches) << c.installed;
  }
}

}  // namespace
