/*
 * The owner's pointer travels as the creation parameter and is stored in the window's user data at
 * WM_NCCREATE. From then on each message goes to the handler. When the handler gives no answer or
 * throws, the default procedure answers.
 */
#include "Ruk/Base/Win/MessageWindow.h"

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Strings.h"

namespace {
// Read once during static initialisation and compared on every rukIsMainThread call.
const DWORD kMainThreadId = GetCurrentThreadId();

void RegisterWindowClass(const std::u16string& className, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = rukW(className);
  // A class that is already registered, say by an earlier window of the same name, is not an
  // error, so several windows can share one class name.
  if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    rukRaiseLastOSError(u"RegisterClassEx " + className);
}
}  // namespace

bool rukIsMainThread() { return GetCurrentThreadId() == kMainThreadId; }

TRukMessageWindow::TRukMessageWindow(const std::u16string& className, THandler handler)
    : handler_(std::move(handler)) {
  if (!rukIsMainThread()) throw ERukInvalidOperation(u"Cannot create window in non-main thread");
  RegisterWindowClass(className, &WindowProc);
  // HWND_MESSAGE makes the window message-only; `this` arrives in WM_NCCREATE as lpCreateParams.
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW, rukW(className), L"", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), this);
  if (!window_) rukRaiseLastOSError(u"CreateWindowEx " + className);
}

TRukMessageWindow::~TRukMessageWindow() {
  if (window_) DestroyWindow(window_);
}

// No exception may leave a window procedure: the frames between here and
// the sender belong to the system, and the sender may be another thread.
LRESULT CALLBACK TRukMessageWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    // Messages that come before WM_NCCREATE find no owner and go to the default procedure.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<TRukMessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // window_ is set only once CreateWindowExW returns, so messages sent during creation reach the
  // default procedure, not the handler.
  if (self && self->window_ == window) {
    try {
      if (std::optional<LRESULT> answer = self->handler_(message, wParam, lParam)) return *answer;
    } catch (...) {
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
