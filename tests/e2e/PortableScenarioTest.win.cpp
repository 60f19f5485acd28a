// Portable installations with the real setup.exe: nothing in the registry,
// and an update keeps the profile beside the player.
#include "tests/e2e/SetupScenario.h"

namespace {
class PortableScenario : public SetupScenario {
 protected:
  bool Registered() const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
};

TEST_F(PortableScenario, InstallsWithoutRegistryEntryAndUpdatesKeepingTheProfile) {
  Install(u"/PORTABLE");
  EXPECT_TRUE(Exists(u"Vexal.exe"));
  EXPECT_FALSE(Registered());

  // An older portable copy with its own profile.
  TOsTestFolder::WriteFile(destination + u"Vexal.ini", "[System]\r\nVersion=4500\r\nUserMode=0\r\n");
  TOsTestFolder::WriteFile(destination + u"Profile\\Vexal.ini", "mine");
  TOsTestFolder::WriteFile(destination + u"Old.dll", "old");
  Install(u"");
  EXPECT_FALSE(Registered());
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"Profile\\Vexal.ini"), "mine");
  EXPECT_FALSE(Exists(u"Old.dll"));
  std::vector<std::u16string> backups = Backups();
  ASSERT_EQ(backups.size(), 1u);
  std::set<std::string> entries = ZipEntryNames(destination + u"!Backup\\" + backups[0]);
  EXPECT_TRUE(entries.count("Profile/Vexal.ini"));
  EXPECT_TRUE(entries.count("Old.dll"));
  EXPECT_TRUE(entries.count("Vexal.exe"));
  EXPECT_FALSE(entries.count("Program/Vexal.exe"));
}
}  // namespace
