#pragma once
// The application object: message loop, the Windows app theme (dark mode),
// and the one place where errors of window procedures and callbacks are shown.
#include <windows.h>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TRukForm;

class TRukApplication {
 public:
  using TErrorDisplay = std::function<void(const std::u16string& message)>;
  using TThemeListener = std::function<void()>;

  static TRukApplication& Instance();

  // DPI awareness, common controls, the dark-mode flag. Safe to call twice.
  void Initialize();
  HINSTANCE Module() const { return GetModuleHandleW(nullptr); }

  // Runs the message loop until the main form is closed or Terminate is called.
  void Run(TRukForm& mainForm);
  void Terminate() { PostQuitMessage(0); }
  // Dispatches what is waiting in the queue without blocking.
  void ProcessMessages();
  TRukForm* MainForm() const { return mainForm_; }

  // On when the user's "AppsUseLightTheme" reads 0. Tests may force it.
  bool DarkMode() const { return darkMode_; }
  void SetDarkModeOverride(std::optional<bool> dark);
  // Re-reads the setting; listeners hear of a change once.
  void RefreshDarkMode();
  size_t AddThemeListener(TThemeListener listener);
  void RemoveThemeListener(size_t id);

  // Shows an error that reached a window procedure or callback.
  void ShowError(const std::u16string& message);
  void HandleCurrentException();
  void SetErrorDisplay(TErrorDisplay display) { errorDisplay_ = std::move(display); }

  // Texts of the library's dialogs, replaced by the program's language.
  std::u16string TextOk = u"OK", TextCancel = u"Cancel", TextBrowse = u"Browse Folder",
                 TextNewFolder = u"New folder";

  // Keyboard navigation of a form (Tab, Enter, Escape, access keys).
  bool PreTranslate(MSG& msg);

 private:
  TRukApplication() = default;
  static bool ReadDarkMode();

  bool initialized_ = false;
  bool darkMode_ = false;
  std::optional<bool> darkOverride_;
  TRukForm* mainForm_ = nullptr;
  TErrorDisplay errorDisplay_;
  std::vector<std::pair<size_t, TThemeListener>> themeListeners_;
  size_t nextListenerId_ = 1;
};

// Runs `body` and shows any exception through the application instead of
// letting it cross into the system (window procedures, callbacks).
template <typename F>
auto rukGuarded(F&& body, decltype(body()) fallback = {}) -> decltype(body()) {
  try {
    return body();
  } catch (...) {
    TRukApplication::Instance().HandleCurrentException();
    return fallback;
  }
}
