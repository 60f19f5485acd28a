// Uninstalls with the real setup.exe: the deployed Uninstall.exe hands over
// to a copy of itself in the temporary folder, which takes back the shell
// menu, the helper's registration, the shortcuts and the registry entry and
// deletes the installed files; backups and settings go as asked, unattended
// or on the wizard's page, also when Wine's own uninstall runner starts it.
#include "tests/e2e/SetupScenario.h"

namespace {
class UninstallScenario : public SetupScenario {
 protected:
  // An uninstaller inside the temporary folder takes itself for the copy it
  // hands over to, and a copy in the program-files folder is never portable:
  // the installed copy lives there, the portable one on the drive.
  void SetUp() override {
    SetupScenario::SetUp();
    destination = installed = rukShellGetFolderPath(CSIDL_PROGRAM_FILES) + u"Vexal Uninstall Test\\";
    RemoveFolders();
  }
  void TearDown() override {
    EndSetupProcesses();
    RemoveFolders();
    SetupScenario::TearDown();
  }
  void RemoveFolders() {
    rukDeleteDirectory(installed, true);
    rukDeleteDirectory(kPortable, true);
  }
  static constexpr char16_t kPortable[] = u"C:\\Vexal Portable Test\\";
  // Starts the deployed uninstaller, then watches the copy it started.
  TSetupRun Uninstall(const std::u16string& switches) {
    TSetupRun first = RunSetup(destination + u"Uninstall.exe", switches);
    EXPECT_EQ(first.exitCode, 0u);
    EXPECT_TRUE(first.boxes.empty()) << rukToUtf8(first.boxes.empty() ? u"" : first.boxes[0].text);
    DWORD copyId = 0;
    TRukHandle copy(OpenUninstallerCopy(copyId));
    if (!copy) return {{}, 0};  // already done
    return WatchSetup(copy.Get(), copyId);
  }
  // Where the wizard's page lies in its client area: its widest child.
  static POINT PageOrigin(DWORD processId) {
    HWND wizard = FindWindowOf(processId, [](HWND window) { return IsWindowEnabled(window) != FALSE; });
    POINT origin{-1, -1};
    LONG widest = 0;
    for (HWND child = wizard ? GetWindow(wizard, GW_CHILD) : nullptr; child;
         child = GetWindow(child, GW_HWNDNEXT)) {
      RECT bounds;
      if (!IsWindowVisible(child) || !GetWindowRect(child, &bounds) || bounds.right - bounds.left <= widest) continue;
      widest = bounds.right - bounds.left;
      origin = {bounds.left, bounds.top};
      ScreenToClient(wizard, &origin);
    }
    return origin;
  }

  std::u16string installed;  // the program-files copy
  // Paths below the destination of every file left there.
  std::set<std::u16string> FilesLeft() const {
    std::set<std::u16string> left;
    rukEnumFiles(destination, {}, [&](const std::u16string& file) { left.insert(file.substr(destination.size())); },
                 rfkFiles, true);
    return left;
  }
};

TEST_F(UninstallScenario, UnattendedUninstallRemovesIntegrationFilesAndBackupsButKeepsSettings) {
  Install(u"");
  ASSERT_TRUE(Registered());
  TOsTestFolder::WriteFile(destination + u"!Backup\\z Before install 5.30 [2026.01.01 10-00-00].zip");
  TOsTestFolder::WriteFile(destination + u"Skins\\Mine\\Skin.ini", "mine");
  for (const TProfile& each : profiles) TOsTestFolder::WriteFile(each.folder + u"Vexal.ini", "[Main]\r\nVolume=7\r\n");

  TSetupRun run = Uninstall(u"/AUTO /SILENT");
  ASSERT_TRUE(run.boxes.empty()) << rukToUtf8(run.boxes.empty() ? u"" : run.boxes[0].text);
  EXPECT_EQ(run.exitCode, 0u);

  EXPECT_FALSE(Registered());
  for (const std::u16string& link : Links()) EXPECT_FALSE(rukFileExists(link)) << rukToUtf8(link);
  EXPECT_FALSE(rukDirectoryExists(rukShellGetFolderPath(CSIDL_COMMON_PROGRAMS) + u"Vexal"));
  const std::string calls = log.Text();
  EXPECT_NE(calls.find("vexal_menu64.dll: DllUnregisterServer\r\nElevator.exe: /REG=U\r\n"), std::string::npos)
      << calls;
  // Unattended: the backups go; the player's settings and the user's own skin stay.
  EXPECT_EQ(FilesLeft(), (std::set<std::u16string>{u"Vexal.ini", u"Skins\\Mine\\Skin.ini"}));
  EXPECT_FALSE(Exists(u"!Backup\\"));
  EXPECT_FALSE(rukDirectoryExists(destination + u"Docs"));
  for (const TProfile& each : profiles)
    EXPECT_EQ(TOsTestFolder::ReadFile(each.folder + u"Vexal.ini"), "[Main]\r\nVolume=7\r\n") << rukToUtf8(each.user);
}

// Wine's own uninstall runner starts the registered uninstaller without
// switches: its wizard asks for the language and the options, and by default
// keeps the backups as well as the settings.
TEST_F(UninstallScenario, WineUninstallRunnerRemovesThroughTheWizard) {
  Install(u"");
  const std::u16string backup = u"!Backup\\z Before install 5.30 [2026.01.01 10-00-00].zip";
  TOsTestFolder::WriteFile(destination + backup);
  TOsTestFolder::WriteFile(profile + u"Vexal.ini", "[Main]\r\nVolume=7\r\n");

  // The runner takes the key name below the uninstall key.
  EXPECT_EQ(RunAndWait(rukShellGetFolderPath(CSIDL_SYSTEM) + u"uninstaller.exe", u"--remove Vexal", 60), 0u);
  DWORD copyId = 0;
  TRukHandle copy(OpenUninstallerCopy(copyId));
  ASSERT_TRUE(copy) << "the uninstaller did not hand over to its copy";
  UninstallThroughWizard(copy.Get());

  EXPECT_FALSE(Registered());
  for (const std::u16string& link : Links()) EXPECT_FALSE(rukFileExists(link)) << rukToUtf8(link);
  EXPECT_EQ(FilesLeft(), (std::set<std::u16string>{u"Vexal.ini", backup}));
  EXPECT_EQ(TOsTestFolder::ReadFile(profile + u"Vexal.ini"), "[Main]\r\nVolume=7\r\n");
}

// Both options of the uninstall page: backups and settings go, the
// installation folder and every user's profile folder with them.
TEST_F(UninstallScenario, WizardWithBothOptionsRemovesTheFolderAndTheProfiles) {
  Install(u"");
  TOsTestFolder::WriteFile(destination + u"!Backup\\z Before install 5.30 [2026.01.01 10-00-00].zip");
  TOsTestFolder::WriteFile(destination + u"Skins\\Mine\\Skin.ini", "mine");
  for (const TProfile& each : profiles) TOsTestFolder::WriteFile(each.folder + u"Vexal.ini", "[Main]\r\n");

  RunSetup(destination + u"Uninstall.exe", u"");
  DWORD copyId = 0;
  TRukHandle copy(OpenUninstallerCopy(copyId));
  ASSERT_TRUE(copy);
  UninstallThroughWizard(copy.Get(), [&] {
    Drive(u"wait 60");
    const POINT page = PageOrigin(copyId);
    ASSERT_GE(page.y, 0);
    // The two check boxes, 17 pixels high at 96 DPI, clicked on their boxes.
    for (int top : {40, 65}) Drive(u"click " + rukIntToStr(page.x + 44 + 7) + u" " + rukIntToStr(page.y + top + 8));
  });

  EXPECT_FALSE(Registered());
  EXPECT_FALSE(rukDirectoryExists(destination));
  for (const TProfile& each : profiles) EXPECT_FALSE(rukDirectoryExists(each.folder)) << rukToUtf8(each.user);
}

TEST_F(UninstallScenario, PortableCopyGoesWithoutTouchingAnInstalledOne) {
  // An installed copy elsewhere keeps its registration and its shortcuts.
  Install(u"");
  destination = kPortable;
  Install(u"/PORTABLE");
  ASSERT_TRUE(Registered());
  TOsTestFolder::WriteFile(destination + u"Profile\\Vexal.ini", "mine");

  TSetupRun run = Uninstall(u"/AUTO /SILENT");
  ASSERT_TRUE(run.boxes.empty()) << rukToUtf8(run.boxes.empty() ? u"" : run.boxes[0].text);
  EXPECT_EQ(FilesLeft(), (std::set<std::u16string>{u"Vexal.ini", u"Profile\\Vexal.ini"}));
  EXPECT_TRUE(Registered());
  EXPECT_TRUE(rukFileExists(installed + u"Vexal.exe"));
  for (const std::u16string& link : Links()) EXPECT_TRUE(rukFileExists(link)) << rukToUtf8(link);
}
}  // namespace
