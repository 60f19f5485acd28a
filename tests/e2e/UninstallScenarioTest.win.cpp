// Uninstalls with the real setup.exe: the deployed Uninstall.exe hands over
// to a copy of itself in the temporary folder, which takes back the shell
// menu, the helper's registration, the shortcuts and the registry entry and
// deletes the installed files; backups and settings go as asked, unattended
// or on the wizard's page, also when Wine's own uninstall runner starts it.
// Unattended, the deployed uninstaller ends only with its copy, and with the
// copy's exit code, as a deployment tool reads it.
#include <thread>

#include "tests/e2e/SetupScenario.h"

namespace {
// A window of the player's class that refuses to close, served by a thread
// of the test until the object goes.
class TStubbornPlayerWindow {
 public:
  TStubbornPlayerWindow() : ready_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    thread_ = std::thread([this] { Serve(); });
    WaitForSingleObject(ready_.Get(), 10000);
  }
  ~TStubbornPlayerWindow() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) return 0;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  void Serve() {
    threadId_ = GetCurrentThreadId();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TVexalMainForm";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"TVexalMainForm", L"Vexal", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, for WM_QUIT
    SetEvent(ready_.Get());
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    DestroyWindow(window);
    UnregisterClassW(L"TVexalMainForm", windowClass.hInstance);
  }

  TRukHandle ready_;
  DWORD threadId_ = 0;
  std::thread thread_;
};

class UninstallScenario : public SetupScenario {
 protected:
  // A copy in the program-files folder is never portable: the installed copy
  // lives there, the portable one on the drive.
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
  // Copies of the uninstaller that are left in the temporary folder.
  static std::set<std::u16string> CopyFolders() {
    std::set<std::u16string> folders;
    rukEnumFiles(rukGetTempPath(), {}, [&](const std::u16string& path) {
      if (rukStartsText(rukGetTempPath() + u"Uninstall-", path)) folders.insert(path);
    }, rfkFolders);
    return folders;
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

  const std::set<std::u16string> copiesBefore = CopyFolders();
  TSetupRun run = Uninstall(u"/AUTO /SILENT");
  ASSERT_TRUE(run.boxes.empty()) << rukToUtf8(run.boxes.empty() ? u"" : run.boxes[0].text);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(CopyFolders(), copiesBefore);  // the waiting uninstaller removed its copy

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
// A player window that will not close holds the copy in its first action
// for half a minute: the deployed uninstaller is still waiting then, and
// ends with the exit code its copy ends with.
TEST_F(UninstallScenario, UnattendedUninstallEndsWithTheExitCodeOfItsCopy) {
  Install(u"");
  TStubbornPlayerWindow player;
  TStartedProgram first = StartProgram(destination + u"Uninstall.exe", u"/AUTO /SILENT");
  ASSERT_TRUE(first.process);
  DWORD copyId = 0;
  TRukHandle copy;
  for (int i = 0; i < 300 && !copy && WaitForSingleObject(first.process.Get(), 100) == WAIT_TIMEOUT; ++i)
    copy = TRukHandle(OpenUninstallerCopy(copyId));
  ASSERT_TRUE(copy) << "no copy started";
  EXPECT_EQ(WaitForSingleObject(first.process.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
  TerminateProcess(copy.Get(), 7);
  ASSERT_EQ(WaitForSingleObject(first.process.Get(), 30000), WAIT_OBJECT_0);
  DWORD exitCode = 0;
  GetExitCodeProcess(first.process.Get(), &exitCode);
  EXPECT_EQ(exitCode, 7u);
  EXPECT_TRUE(Registered());  // stopped before it removed anything
}

// The copy cannot be made (its data file is held against readers who deny
// writers): unattended, as a deployment tool asks (no boxes), the
// uninstaller ends with 1; with its wizard, it says why in the one "Setup"
// box. Nothing is removed, and no
// copy is left in the temporary folder.
TEST_F(UninstallScenario, CopyThatCannotBeMadeIsAFailure) {
  Install(u"");
  TRukHandle holder(CreateFileW(rukW(destination + u"Uninstall.dat"), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(holder);
  const std::set<std::u16string> copiesBefore = CopyFolders();
  TSetupRun quiet = RunSetup(destination + u"Uninstall.exe", u"/AUTO /SILENT /NOMSGBOX");
  EXPECT_EQ(quiet.exitCode, 1u);
  EXPECT_TRUE(quiet.boxes.empty()) << rukToUtf8(quiet.boxes.empty() ? u"" : quiet.boxes[0].text);

  TSetupRun interactive = RunSetup(destination + u"Uninstall.exe", u"");
  EXPECT_EQ(interactive.exitCode, 1u);
  ASSERT_EQ(interactive.boxes.size(), 1u);
  EXPECT_EQ(interactive.boxes[0].caption, u"Setup");
  EXPECT_NE(interactive.boxes[0].text.find(destination + u"Uninstall.dat -> "), std::u16string::npos)
      << rukToUtf8(interactive.boxes[0].text);
  EXPECT_EQ(CopyFolders(), copiesBefore);
  EXPECT_TRUE(Registered());
  EXPECT_TRUE(Exists(u"Vexal.exe"));
}

// Only the folder that the uninstaller makes for its copy marks a copy: an
// installation that lies in the temporary folder uninstalls like any other.
TEST_F(UninstallScenario, InstallationInTheTemporaryFolderUninstalls) {
  destination = installed = rukGetTempPath() + u"Vexal Temp Test\\";
  RemoveFolders();
  Install(u"");
  ASSERT_TRUE(Registered());
  TSetupRun run = Uninstall(u"/AUTO /SILENT");
  ASSERT_TRUE(run.boxes.empty()) << rukToUtf8(run.boxes.empty() ? u"" : run.boxes[0].text);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_FALSE(Registered());
  EXPECT_FALSE(Exists(u"Vexal.exe"));
  EXPECT_FALSE(Exists(u"Uninstall.exe"));
}
}  // namespace
