// The real setup.exe started with AUTO but without SILENT: its wizard window
// goes straight to the progress page, closes itself after a run without
// errors, and stays on the finish page after a failed one.
#include <chrono>
#include <functional>

#include "tests/e2e/SetupScenario.h"

namespace {
HWND FindWizardOf(DWORD processId) {
  return FindWindowOf(processId, [](HWND window) { return WindowText(window) == u"Vexal Setup"; });
}

struct TWizardRun {
  bool wizardSeen = false;
  std::vector<TMessageBox> boxes;
  DWORD exitCode = STILL_ACTIVE;
};

// Starts setup.exe and watches it for up to 30 seconds; `whileOpen`, when
// given, runs once the wizard has stayed up for `settle` and may close it.
TWizardRun WatchWizard(const std::u16string& program, const std::u16string& parameters,
                       std::chrono::milliseconds settle = {},
                       const std::function<void(HWND)>& whileOpen = nullptr) {
  TWizardRun run;
  TStartedProgram started = StartProgram(program, parameters);
  if (!started.process) return run;
  HANDLE process = started.process.Get();
  const auto start = std::chrono::steady_clock::now();
  bool acted = false;
  while (WaitForSingleObject(process, 50) == WAIT_TIMEOUT &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
    if (HWND box = FindDialogOf(started.id)) {
      run.boxes.push_back(ReadMessageBox(box));
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      while (IsWindow(box) && WaitForSingleObject(process, 50) == WAIT_TIMEOUT) {
      }
      continue;
    }
    HWND wizard = FindWizardOf(started.id);
    run.wizardSeen |= wizard != nullptr;
    if (wizard && whileOpen && !acted && std::chrono::steady_clock::now() - start > settle) {
      acted = true;
      whileOpen(wizard);
    }
  }
  if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) TerminateProcess(process, 99);
  GetExitCodeProcess(process, &run.exitCode);
  return run;
}

using WizardScenario = SetupScenario;
}  // namespace

TEST_F(WizardScenario, AutoInstallsInTheWizardAndClosesItAfterSuccess) {
  TWizardRun run = WatchWizard(program, u"/AUTO=\"" + destination + u"\"");
  EXPECT_TRUE(run.wizardSeen);
  EXPECT_TRUE(run.boxes.empty()) << rukToUtf8(run.boxes.empty() ? u"" : run.boxes[0].text);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_TRUE(Exists(u"Vexal.exe"));
  EXPECT_TRUE(Exists(u"Uninstall.exe"));
  EXPECT_TRUE(Registered());
}

// The failed run leaves the finish page up; closing it then asks nothing.
TEST_F(WizardScenario, AfterAFailedRunTheWizardStaysUntilClosedWithoutAQuestion) {
  ASSERT_TRUE(TOsTestFolder::WriteFile(folder.Path + u"Blocker"));
  bool stillOpen = false;
  TWizardRun run = WatchWizard(program, u"/AUTO=\"" + folder.Path + u"Blocker\\Dest\\\"", std::chrono::seconds(4),
                               [&](HWND wizard) {
                                 stillOpen = IsWindowVisible(wizard);
                                 PostMessageW(wizard, WM_CLOSE, 0, 0);
                               });
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(run.boxes.empty()) << rukToUtf8(run.boxes.empty() ? u"" : run.boxes[0].text);
  EXPECT_EQ(run.exitCode, 1u);
}
