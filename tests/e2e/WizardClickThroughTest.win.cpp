// A person installs the player with the wizard of the real setup.exe, page by
// page with the suggested folder, starts it from the finish page, and removes
// it again with the uninstaller's wizard.
#include "tests/e2e/SetupScenario.h"
#include "tests/support/WaitFor.h"

namespace {
class WizardClickThrough : public SetupScenario {
 protected:
  void SetUp() override {
    SetupScenario::SetUp();
    destination = rukShellGetFolderPath(CSIDL_PROGRAM_FILES) + u"Vexal\\";  // what the wizard suggests
    rukDeleteDirectory(destination, true);
    ClosePlayer();
  }
  void TearDown() override {
    EndSetupProcesses();
    ClosePlayer();
    rukDeleteDirectory(destination, true);
    SetupScenario::TearDown();
  }
  // Waits up to `limit` for the player's main window and closes it.
  static bool ClosePlayer(std::chrono::milliseconds limit = std::chrono::milliseconds(0)) {
    HWND player = nullptr;
    if (!WaitFor([&] { return (player = FindWindowW(L"TVexalMainForm", nullptr)) != nullptr; }, limit)) return false;
    PostMessageW(player, WM_CLOSE, 0, 0);
    return true;
  }
};

TEST_F(WizardClickThrough, InstallsPageByPageStartsThePlayerAndUninstallsAgain) {
  TRukHandle setup = StartProgram(program, u"").process;
  ASSERT_TRUE(setup);
  Drive(u"language English");
  Drive(u"key enter");
  Drive(u"wait-wizard 60");
  Drive(u"click 571 459");  // welcome: Next
  Drive(u"click 36 406");   // license: the acceptance box, which warns once
  Drive(u"key enter");      // the warning's OK
  Drive(u"wait-wizard 30");
  Drive(u"click-enabled 571 459 30");  // license: Next
  Drive(u"click 571 459");  // destination: the suggested folder
  Drive(u"click 571 459");  // integration: every choice as suggested
  Drive(u"click 571 459");  // summary: Install
  Drive(u"wait-full-page 300");
  Drive(u"click 217 152");  // finish: no release notes, only the player
  Drive(u"click 571 459");  // Finish
  EndWithin(setup.Get(), 30);
  DWORD exitCode = STILL_ACTIVE;
  GetExitCodeProcess(setup.Get(), &exitCode);
  EXPECT_EQ(exitCode, 0u);

  EXPECT_TRUE(ClosePlayer(kGenerousWait)) << "the finish page did not start the player";
  EXPECT_TRUE(Exists(u"Vexal.exe"));
  EXPECT_TRUE(Exists(u"Uninstall.exe"));
  EXPECT_TRUE(Registered());
  for (const std::u16string& link : Links()) EXPECT_TRUE(rukFileExists(link)) << rukToUtf8(link);

  RunSetup(destination + u"Uninstall.exe", u"");
  DWORD copyId = 0;
  TRukHandle copy(OpenUninstallerCopy(copyId));
  ASSERT_TRUE(copy) << "the uninstaller did not hand over to its copy";
  UninstallThroughWizard(copy.Get());
  EXPECT_FALSE(Registered());
  EXPECT_FALSE(Exists(u"Vexal.exe"));
  EXPECT_FALSE(Exists(u"Uninstall.exe"));
  for (const std::u16string& link : Links()) EXPECT_FALSE(rukFileExists(link)) << rukToUtf8(link);
}
}  // namespace
