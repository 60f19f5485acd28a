/*
 * Repeats close passes over a fixed list of window classes until none is found, the pass limit is
 * reached, or the run is cancelled. Each pass closes only the first window of each class; further
 * windows are caught by later passes.
 */
#include "setup/product/actions/InstallerActionCloseApplications.h"

#include "Ruk/Base/Win/Common.h"

namespace {
const char16_t* const kWindowClasses[] = {
    u"TVexal2EditorForm",       u"TVexal2MainW",       u"TVexal3MainWindow", u"TVexalATEForm",
    u"TVexalConverterMainForm", u"TVexalLibMainForm",  u"TVexalMainForm",
};
}  // namespace

TInstallerActionCloseApplications::TInstallerActionCloseApplications(TTiming timing)
    : timing_(timing), cancelEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

void TInstallerActionCloseApplications::Execute() {
  SetStatusText(GetCommonString(u"A8"));
  passes_ = 0;
  // With the default timing this is at most 15 passes and 30 s of pauses; windows still open after
  // the last pass are left without an error.
  while (passes_ < timing_.MaxPasses) {
    ++passes_;
    // With nothing closed there is nothing to wait for.
    if (!CloseFirstWindows() || WaitOrCancelled(timing_.PauseMs)) return;
  }
}

void TInstallerActionCloseApplications::Cancel() { SetEvent(cancelEvent_.Get()); }

bool TInstallerActionCloseApplications::CloseFirstWindows() const {
  bool found = false;
  for (const char16_t* windowClass : kWindowClasses) {
    HWND window = rukFindWindow(windowClass);
    if (!window) continue;
    found = true;
    // A player asking the user something, or hung, must not hold the run.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, timing_.CloseTimeoutMs, &ignored);
  }
  return found;
}

bool TInstallerActionCloseApplications::WaitOrCancelled(DWORD milliseconds) const {
  return WaitForSingleObject(cancelEvent_.Get(), milliseconds) == WAIT_OBJECT_0;
}
