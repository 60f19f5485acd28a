/*
 * Turns critical-error dialogs off for a scope, for the thread where the system offers
 * SetThreadErrorMode and for the process otherwise, then restores the earlier mode.
 */
#include "Ruk/Base/Win/Handles.h"

namespace {

using SetThreadErrorModeProc = BOOL(WINAPI*)(DWORD, LPDWORD);

SetThreadErrorModeProc ThreadErrorModeSetter() {
  // Looked up once at run time and cached; null on systems without it.
  static const auto proc = reinterpret_cast<SetThreadErrorModeProc>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadErrorMode")));
  return proc;
}

}  // namespace

TRukErrorModeScope::TRukErrorModeScope() {
  if (auto setter = ThreadErrorModeSetter()) {
    DWORD previous = 0;
    threadMode_ = setter(SEM_FAILCRITICALERRORS, &previous) != 0;
    previous_ = previous;
  }
  // Falls back to the process-wide mode, whose previous value SetErrorMode returns; threadMode_
  // tells the destructor which of the two to restore.
  if (!threadMode_) previous_ = SetErrorMode(SEM_FAILCRITICALERRORS);
}

TRukErrorModeScope::~TRukErrorModeScope() {
  if (threadMode_)
    ThreadErrorModeSetter()(previous_, nullptr);
  else
    SetErrorMode(previous_);
}
