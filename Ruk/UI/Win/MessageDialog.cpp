/*
 * Shows MessageBoxW, or a hook set for the whole process. The hook is copied under a lock and
 * called outside it, so a hook can replace itself without deadlocking.
 */
#include "Ruk/UI/Win/MessageDialog.h"

#include <mutex>

#include "Ruk/Base/Strings.h"

namespace {
std::mutex hookLock;
TRukMessageDialogHook& Hook() {
  static TRukMessageDialogHook hook;
  return hook;
}
}  // namespace

void rukSetMessageDialogHook(TRukMessageDialogHook hook) {
  std::lock_guard<std::mutex> guard(hookLock);
  Hook() = std::move(hook);
}

int rukMessageDialog(HWND owner, const std::u16string& text, const std::u16string& caption, UINT flags) {
  TRukMessageDialogHook hook;
  {
    std::lock_guard<std::mutex> guard(hookLock);
    hook = Hook();
  }
  if (hook) return hook(owner, text, caption, flags);
  return MessageBoxW(owner, rukW(text), rukW(caption), flags);
}
