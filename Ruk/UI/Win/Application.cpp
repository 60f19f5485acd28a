/*
 * Holds the process-wide application, a single lazily built instance. It runs the message loop and
 * sends each message first through the keyboard handling of the form that owns the target window.
 * It tracks the app theme flag, read from the registry or forced by an override, and calls the
 * registered listeners only when the flag changes. Errors caught around callbacks end in
 * ShowError, which uses an installed display or else a message box owned by the main form.
 */
#include "Ruk/UI/Win/Application.h"

#include <commctrl.h>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Dpi.h"
#include "Ruk/UI/Win/Form.h"
#include "Ruk/UI/Win/MessageDialog.h"

TRukApplication& TRukApplication::Instance() {
  static TRukApplication application;
  return application;
}

void TRukApplication::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  rukEnablePerMonitorDpiAwareness();
  darkMode_ = ReadDarkMode();
}

bool TRukApplication::ReadDarkMode() {
  // The value starts at 1, so a missing setting or a failed read counts as light.
  DWORD value = 1, size = sizeof(value);
  LSTATUS rc = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                            L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
  return rc == ERROR_SUCCESS && value == 0;
}

void TRukApplication::SetDarkModeOverride(std::optional<bool> dark) {
  darkOverride_ = dark;
  RefreshDarkMode();
}

void TRukApplication::RefreshDarkMode() {
  bool dark = darkOverride_ ? *darkOverride_ : ReadDarkMode();
  if (dark == darkMode_) return;
  darkMode_ = dark;
  // Iterating a copy keeps the loop valid when a listener adds or removes listeners.
  auto listeners = themeListeners_;  // a listener may unregister itself
  for (auto& [id, listener] : listeners) listener();
}

size_t TRukApplication::AddThemeListener(TThemeListener listener) {
  themeListeners_.emplace_back(nextListenerId_, std::move(listener));
  // Ids start at 1 and only grow, so none is reused; removing an unknown id does nothing.
  return nextListenerId_++;
}

void TRukApplication::RemoveThemeListener(size_t id) {
  std::erase_if(themeListeners_, [id](const auto& entry) { return entry.first == id; });
}

void TRukApplication::ShowError(const std::u16string& message) {
  if (errorDisplay_) {
    errorDisplay_(message);
    return;
  }
  HWND owner = mainForm_ && mainForm_->HandleAllocated() ? mainForm_->Handle() : nullptr;
  rukMessageDialog(owner, message, u"Setup", MB_OK | MB_ICONERROR);
}

// Must be called while an exception is being handled: the bare rethrow sorts it by type, and with
// no active exception it would terminate.
void TRukApplication::HandleCurrentException() {
  try {
    throw;
  } catch (const ERukException& e) {
    ShowError(e.Message());
  } catch (const std::exception& e) {
    ShowError(rukFromUtf8(e.what()));
  } catch (...) {
    ShowError(u"Unknown error");
  }
}

bool TRukApplication::PreTranslate(MSG& msg) {
  HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  TRukForm* form = root ? TRukForm::FromHandle(root) : nullptr;
  return form && form->PreTranslateMessage(msg);
}

void TRukApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Posting the quit again lets the blocking loop in Run also see it and end.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (PreTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void TRukApplication::Run(TRukForm& mainForm) {
  Initialize();
  mainForm_ = &mainForm;
  mainForm.Show();
  MSG msg;
  // Ends when the main form's window is gone, or when GetMessageW returns 0 for WM_QUIT or -1 on
  // failure.
  while (mainForm.HandleAllocated() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (PreTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  mainForm_ = nullptr;
}
