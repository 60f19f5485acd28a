// Portable installations with the real setup.exe: nothing in the registry,
// no integration, shortcuts only where chosen, and an update keeps the
// profile beside the player.
#include "Ruk/Base/FileFormats/INI.h"
#include "tests/e2e/SetupScenario.h"

namespace {
class PortableScenario : public SetupScenario {};

TEST_F(PortableScenario, NoRegistryNoIntegrationAndOnlyTheChosenShortcuts) {
  // A copy too new to update, whose settings chose a desktop shortcut only.
  TOsTestFolder::WriteFile(destination + u"Vexal.ini",
                           "[System]\r\nVersion=5400\r\nUserMode=0\r\n[Integration]\r\nShortcutDesktop=1\r\n");
  Install(u"/PORTABLE");
  EXPECT_TRUE(Exists(u"Vexal.exe"));
  EXPECT_FALSE(Registered());
  EXPECT_EQ(log.Text(), "");
  std::vector<std::u16string> links = Links();
  EXPECT_EQ(rukShellGetLinkTarget(links[0]), destination + u"Vexal.exe");
  EXPECT_FALSE(rukFileExists(links[1]));
  EXPECT_EQ(PlayerSettings(), (TSettingsFile{{"Integration", "ShortcutDesktop=1\r\n"},
                                             {"System", "UserMode=0\r\nDefaultLang=English.lng\r\nVersion=5400\r\n"}}));
}

TEST_F(PortableScenario, UpdateKeepsTheProfileBesideThePlayer) {
  TOsTestFolder::WriteFile(destination + u"Vexal.ini", "[System]\r\nVersion=4500\r\nUserMode=0\r\n");
  TOsTestFolder::WriteFile(destination + u"Profile\\Vexal.ini", "mine");
  TOsTestFolder::WriteFile(destination + u"Vexal.exe", "old");
  TOsTestFolder::WriteFile(destination + u"Old.dll", "old");
  Install(u"");
  EXPECT_FALSE(Registered());
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"Profile\\Vexal.ini"), "mine");
  EXPECT_FALSE(Exists(u"Old.dll"));
  std::vector<std::u16string> backups = Backups();
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(ZipEntryNames(destination + u"!Backup\\" + backups[0]),
            (std::set<std::string>{"Vexal.ini", "Vexal.exe", "Old.dll", "Profile/Vexal.ini"}));
  // Portable because the old settings said so.
  EXPECT_EQ(PlayerSettings(),
            (TSettingsFile{{"System", "UserMode=0\r\nDefaultLang=English.lng\r\nVersion=5400\r\n"}}));
}
}  // namespace
