#pragma once
// Drives the modal folder browser from inside its own message loop: a step
// runs once the dialog is on screen and acts as the user would; a dialog the
// step leaves open is cancelled after a while, so a failing test cannot hang.
#include <windows.h>

#include <functional>

#include "Ruk/UI/Win/ShellBrowser/FolderBrowserDialog.h"

namespace folder_browser_driver {
inline std::function<void(TRukShellFolderBrowserDialog&)> gStep;
inline UINT_PTR gWatchdog = 0;

inline void StopWatchdog() {
  if (gWatchdog) KillTimer(nullptr, gWatchdog);
  gWatchdog = 0;
}

// The shell may dispatch messages while the dialog is still being built:
// the step waits until the dialog is on screen.
inline void CALLBACK RunStep(HWND, UINT, UINT_PTR timer, DWORD) {
  TRukShellFolderBrowserDialog* dialog = TRukShellFolderBrowserDialog::Current();
  if (!gStep || !dialog || !dialog->HandleAllocated() || !IsWindowVisible(dialog->Handle())) return;
  KillTimer(nullptr, timer);
  auto step = std::move(gStep);
  step(*dialog);
}

// A dialog the step left open is cancelled, so a failing test cannot hang.
inline void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) {
  StopWatchdog();
  if (auto* dialog = TRukShellFolderBrowserDialog::Current()) dialog->SetModalResult(IDCANCEL);
}

// Runs `step` once the dialog of the next Execute is shown.
inline void WhenShown(std::function<void(TRukShellFolderBrowserDialog&)> step) {
  gStep = std::move(step);
  SetTimer(nullptr, 0, 50, RunStep);
  StopWatchdog();
  gWatchdog = SetTimer(nullptr, 0, 15000, Watchdog);
}

}  // namespace folder_browser_driver
using folder_browser_driver::StopWatchdog;
using folder_browser_driver::WhenShown;
