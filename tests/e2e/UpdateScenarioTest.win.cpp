// Updates over an installation of version 4.50 with the real setup.exe: the
// backup of program and profile, what the update keeps and removes, the
// rotation of old backups, and the same without a backup.
#include <algorithm>

#include "Ruk/Base/FileFormats/INI.h"
#include "tests/e2e/SetupScenario.h"

namespace {
const char16_t* const kOldBackups[] = {u"z Before install 4.00 [2023.01.01 10-00-00].zip",
                                       u"z Before install 4.10 [2024.01.01 10-00-00].zip",
                                       u"z Before install 4.20 [2025.01.01 10-00-00].zip",
                                       u"z Before install 4.50 [2025.06.01 10-00-00].zip"};

class UpdateScenario : public SetupScenario {
 protected:
  // Version 4.50 as it was left on disk, with a profile in every user account.
  void LayOutVersion450() {
    TOsTestFolder::WriteFile(destination + u"Vexal.ini",
                             "[System]\r\nVersion=4500\r\nUserMode=1\r\nSkin=Night\r\n"
                             "[Integration]\r\nShortcutDesktop=0\r\nAssociateWithFiles=1\r\n");
    for (const char16_t* name : {u"Vexal.exe", u"Old.dll", u"Skins\\Mine\\Skin.ini", u"Plugins\\Mine\\p.dll",
                                 u"Plugins\\vexal_Charts\\c.dll", u"Plugins\\StreamBox\\s.dll"})
      TOsTestFolder::WriteFile(destination + name, "old " + rukToUtf8(name));
    for (const char16_t* name : kOldBackups) TOsTestFolder::WriteFile(destination + u"!Backup\\" + name);
    for (const TProfile& each : profiles)
      TOsTestFolder::WriteFile(each.folder + u"Vexal.ini", "[Main]\r\nVolume=7\r\n");
    TOsTestFolder::WriteFile(profile + u"AlbumArts.db", "cache");
    TOsTestFolder::WriteFile(profile + u"AlbumArtsForURLs.db", "urls");
  }
};

TEST_F(UpdateScenario, BacksUpKeepsAndRemoves) {
  LayOutVersion450();
  Install(u"");

  std::vector<std::u16string> backups = Backups();
  ASSERT_EQ(backups.size(), 3u);
  EXPECT_EQ(backups[0], kOldBackups[2]);
  EXPECT_EQ(backups[1], kOldBackups[3]);
  EXPECT_TRUE(backups[2].starts_with(u"z Before install 5.40 [")) << rukToUtf8(backups[2]);
  std::set<std::string> expected{"Program/Vexal.ini", "Program/Vexal.exe", "Program/Old.dll",
                                 "Program/Skins/Mine/Skin.ini", "Program/Plugins/Mine/p.dll",
                                 "Program/Plugins/vexal_Charts/c.dll", "Program/Plugins/StreamBox/s.dll",
                                 "Profiles/" + rukToUtf8(user) + "/AlbumArtsForURLs.db"};
  for (const TProfile& each : profiles) expected.insert("Profiles/" + rukToUtf8(each.user) + "/Vexal.ini");
  EXPECT_EQ(ZipEntryNames(destination + u"!Backup\\" + backups[2]), expected);

  // Replaced by the new version, or obsolete.
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"Vexal.exe"),
            TOsTestFolder::ReadFile(TestBinaryPath("product-standins/files/Vexal.exe")));
  for (const char16_t* gone : {u"Old.dll", u"Plugins\\vexal_Charts\\c.dll", u"Plugins\\StreamBox\\s.dll"})
    EXPECT_FALSE(Exists(gone)) << rukToUtf8(gone);
  // Kept by an update: the user's skins and plug-ins.
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"Skins\\Mine\\Skin.ini"), "old Skins\\Mine\\Skin.ini");
  EXPECT_TRUE(Exists(u"Plugins\\Mine\\p.dll"));
  // An update neither integrates nor makes shortcuts.
  EXPECT_EQ(log.Text(), "");
  for (const std::u16string& link : Links()) EXPECT_FALSE(rukFileExists(link)) << rukToUtf8(link);
  // The profiles are migrated in place.
  for (const TProfile& each : profiles)
    EXPECT_EQ(TOsTestFolder::ReadFile(each.folder + u"Vexal.ini"), "[Main]\r\nVolume=7\r\n") << rukToUtf8(each.user);
  EXPECT_FALSE(rukFileExists(profile + u"AlbumArts.db"));
  EXPECT_FALSE(rukFileExists(profile + u"AlbumArtsForURLs.db"));
  EXPECT_EQ(TOsTestFolder::ReadFile(profile + u"AlbumArts.Custom.db"), "urls");
  // The old choices carried over; "System" holds only what this version writes.
  EXPECT_EQ(PlayerSettings(), (TSettingsFile{{"Integration", "ShortcutDesktop=0\r\nAssociateWithFiles=1\r\n"},
                                             {"System", "UserMode=1\r\nDefaultLang=English.lng\r\nVersion=5400\r\n"}}));
}

TEST_F(UpdateScenario, WithoutBackupOnlyObsoleteAndReplacedFilesGo) {
  LayOutVersion450();
  Install(u"/NOBACKUP");
  EXPECT_EQ(Backups(), (std::vector<std::u16string>{kOldBackups[1], kOldBackups[2], kOldBackups[3]}));
  EXPECT_TRUE(Exists(u"Old.dll"));
  EXPECT_FALSE(Exists(u"Plugins\\vexal_Charts\\c.dll"));
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"Vexal.exe"),
            TOsTestFolder::ReadFile(TestBinaryPath("product-standins/files/Vexal.exe")));
  EXPECT_EQ(TOsTestFolder::ReadFile(profile + u"AlbumArts.Custom.db"), "urls");
}
}  // namespace

namespace {
// An installation of the third major version, found through its registry
// entry and its "Vexal3.ini": from 3.50 on it is updated, and only from 3.60
// on does the update keep the user's plug-ins; anything older is installed
// over like a foreign folder. The backup holds the plug-ins either way.
struct TOldVersion {
  int id;
  bool updated;
  bool pluginsKept;
};

class OldVersionScenario : public SetupScenario, public ::testing::WithParamInterface<TOldVersion> {
 protected:
  void LayOutOldVersion(int id) {
    TOsTestFolder::WriteFile(destination + u"Vexal3.ini",
                             "[System]\r\nVersion=" + std::to_string(id) + "\r\nUserMode=1\r\n");
    for (const char16_t* name : {u"Vexal.exe", u"Plugins\\Mine\\p.dll", u"Skins\\Mine\\Skin.ini"})
      TOsTestFolder::WriteFile(destination + name, "old");
    TOsTestFolder::WriteFile(profiles[0].oldFolder + u"Vexal3.ini", "[Main]\r\nVolume=7\r\n");
    const std::wstring folder(rukW(destination));
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, kUninstallKey3, L"InstallPath", REG_SZ, folder.c_str(),
                              static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }
};

TEST_P(OldVersionScenario, UpdatesFrom350AndKeepsPluginsFrom360) {
  const TOldVersion& old = GetParam();
  LayOutOldVersion(old.id);
  RunSucceeds(u"/AUTO /SILENT");  // no folder: the one the old entry names

  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"Vexal.exe"),
            TOsTestFolder::ReadFile(TestBinaryPath("product-standins/files/Vexal.exe")));
  EXPECT_FALSE(Registered(kUninstallKey3));
  EXPECT_TRUE(Registered());
  EXPECT_EQ(Exists(u"Plugins\\Mine\\p.dll"), old.pluginsKept);
  std::vector<std::u16string> backups = Backups();
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_TRUE(ZipEntryNames(destination + u"!Backup\\" + backups[0]).contains("Program/Plugins/Mine/p.dll"));

  // Updated: the skins stay, the profile moves to the new folder under the
  // new name, and the integration is left as it was. Installed over: none of it.
  EXPECT_EQ(Exists(u"Skins\\Mine\\Skin.ini"), old.updated);
  EXPECT_EQ(TOsTestFolder::ReadFile(profile + u"Vexal.ini"), old.updated ? "[Main]\r\nVolume=7\r\n" : "");
  EXPECT_EQ(log.Text().empty(), old.updated) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Versions, OldVersionScenario,
                         ::testing::Values(TOldVersion{3499, false, false}, TOldVersion{3500, true, false},
                                           TOldVersion{3600, true, true}),
                         [](const ::testing::TestParamInfo<TOldVersion>& info) {
                           return "From" + std::to_string(info.param.id);
                         });
}  // namespace
