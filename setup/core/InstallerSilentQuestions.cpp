/*
 * Answers Abort, Retry or Ignore from an unowned box, or ReplaceAtRestart without one.
 */
#include "setup/core/InstallerSilentQuestions.h"

#include <windows.h>

#include "Ruk/Base/Strings.h"

// A box that cannot be shown skips nothing silently: Abort.
TInstallerLockedFileAnswer TInstallerSilentQuestions::AskLockedFile(const std::u16string& text) {
  if (!mayShowBoxes_) return TInstallerLockedFileAnswer::ReplaceAtRestart;
  // MB_DEFBUTTON2 makes Retry the default button.
  switch (MessageBoxW(nullptr, rukW(text), L"Setup", MB_ABORTRETRYIGNORE | MB_ICONWARNING | MB_DEFBUTTON2)) {
    case IDRETRY: return TInstallerLockedFileAnswer::Retry;
    case IDIGNORE: return TInstallerLockedFileAnswer::Ignore;
    default: return TInstallerLockedFileAnswer::Abort;
  }
}
