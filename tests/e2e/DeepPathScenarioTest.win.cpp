// An installation whose files lie deeper than 300 characters, far past the
// old 260-character limit of the file calls: the real setup.exe installs
// there and updates it with a backup. (The player's helper program cannot be
// started from there, by Wine nor by a Windows without long-path support.)
#include "tests/e2e/SetupScenario.h"

namespace {
class DeepPathScenario : public SetupScenario {
 protected:
  void SetUp() override {
    SetupScenario::SetUp();
    destination = folder.Path + u"Vexal Player " + std::u16string(120, u'd') + u"\\" + std::u16string(150, u'e') +
                  u"\\";
    ASSERT_GT(destination.size(), 300u);
  }
  void TearDown() override {
    EndSetupProcesses();
    rukDeleteDirectory(destination, true);
    SetupScenario::TearDown();
  }
};

TEST_F(DeepPathScenario, InstallAndUpdateWithBackup) {
  Install(u"");
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"Vexal.exe"),
            TOsTestFolder::ReadFile(TestBinaryPath("product-standins/files/Vexal.exe")));
  EXPECT_TRUE(Exists(u"Uninstall.exe"));
  ASSERT_TRUE(Registered());

  // An older version's file and the settings of version 4.50: the update
  // packs them into a backup first, then replaces and removes.
  TOsTestFolder::WriteFile(destination + u"Vexal.ini", "[System]\r\nVersion=4500\r\n");
  TOsTestFolder::WriteFile(destination + u"Old.dll", "old");
  TOsTestFolder::WriteFile(destination + u"Vexal.exe", "old player");
  Install(u"");
  std::vector<std::u16string> backups = Backups();
  ASSERT_EQ(backups.size(), 1u);
  std::set<std::string> packed = ZipEntryNames(destination + u"!Backup\\" + backups[0]);
  EXPECT_EQ(packed.count("Program/Old.dll"), 1u);
  EXPECT_EQ(packed.count("Program/Vexal.exe"), 1u);
  EXPECT_FALSE(Exists(u"Old.dll"));
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"Vexal.exe"),
            TOsTestFolder::ReadFile(TestBinaryPath("product-standins/files/Vexal.exe")));
}

}  // namespace
