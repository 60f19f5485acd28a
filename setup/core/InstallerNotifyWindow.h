#pragma once
// The run's hidden message-only window: the worker sends it WM_USER for a
// number and WM_COPYDATA for a text and blocks until the main thread has
// handed them to the run.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "Ruk/Base/Win/MessageWindow.h"

class TInstallerNotifyWindow {
 public:
  using THandler = std::function<void(int code, intptr_t data)>;

  // Main thread only (ERukInvalidOperation otherwise).
  explicit TInstallerNotifyWindow(THandler handler);

  HWND Handle() const { return window_.Handle(); }
  // Both block until the main thread has delivered the notification. The
  // text reaches the handler as the address of a std::u16string.
  void PostNotify(int code, intptr_t value) const;
  void PostText(int code, const std::u16string& text) const;
  // Runs `call` on the main thread and returns when it has; an exception it
  // raises is raised again in the caller.
  void Synchronize(const std::function<void()>& call) const;

 private:
  std::optional<LRESULT> Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  THandler handler_;
  TRukMessageWindow window_;
};
