/*
 * Hands the worker's numbers, texts and calls to the main thread by sending messages to the
 * window, whose procedure is Dispatch. SendMessageW keeps the sending thread blocked until
 * Dispatch has run the handler or the call.
 */
#include "setup/core/InstallerNotifyWindow.h"

#include <exception>

TInstallerNotifyWindow::TInstallerNotifyWindow(THandler handler)
    : handler_(std::move(handler)),
      window_(u"TInstaller", [this](UINT message, WPARAM wParam, LPARAM lParam) {
        return Dispatch(message, wParam, lParam);
      }) {}

void TInstallerNotifyWindow::PostNotify(int code, intptr_t value) const {
  SendMessageW(Handle(), WM_USER, static_cast<WPARAM>(code), static_cast<LPARAM>(value));
}

void TInstallerNotifyWindow::PostText(int code, const std::u16string& text) const {
  COPYDATASTRUCT record{};
  record.dwData = static_cast<ULONG_PTR>(code);
  // The size is in bytes. "abc" gives 6, and Dispatch divides by sizeof(char16_t) to get 3
  // characters back.
  record.cbData = static_cast<DWORD>(text.size() * sizeof(char16_t));
  record.lpData = const_cast<char16_t*>(text.data());
  SendMessageW(Handle(), WM_COPYDATA, reinterpret_cast<WPARAM>(Handle()), reinterpret_cast<LPARAM>(&record));
}

namespace {
constexpr UINT kSynchronize = WM_USER + 1;

struct TSynchronizedCall {
  const std::function<void()>& Call;
  std::exception_ptr Error;
};
}  // namespace

void TInstallerNotifyWindow::Synchronize(const std::function<void()>& call) const {
  // The record sits on the caller's stack and holds `call` by reference. This is valid because
  // SendMessageW returns only after Dispatch is done with it.
  TSynchronizedCall record{call, nullptr};
  SendMessageW(Handle(), kSynchronize, 0, reinterpret_cast<LPARAM>(&record));
  if (record.Error) std::rethrow_exception(record.Error);
}

// A text of another sender (wParam not this window) is not ours to deliver.
std::optional<LRESULT> TInstallerNotifyWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) {
    handler_(static_cast<int>(wParam), static_cast<intptr_t>(lParam));
    return 0;
  }
  if (message == kSynchronize) {
    auto* record = reinterpret_cast<TSynchronizedCall*>(lParam);
    try {
      record->Call();
    } catch (...) {
      // The exception is captured instead of leaving the window procedure, and Synchronize raises
      // it again on the caller's thread.
      record->Error = std::current_exception();
    }
    return 0;
  }
  if (message != WM_COPYDATA) return std::nullopt;
  auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (reinterpret_cast<HWND>(wParam) != Handle() || !record) return 0;
  std::u16string text;
  // A null lpData gives an empty text.
  if (record->lpData) text.assign(static_cast<const char16_t*>(record->lpData), record->cbData / sizeof(char16_t));
  // The handler gets the address of this local copy, which lives only until Dispatch returns.
  handler_(static_cast<int>(record->dwData), reinterpret_cast<intptr_t>(&text));
  return 1;
}
