#pragma once
// A hidden message-only window of a named class whose messages go to a
// handler. Other threads and processes reach the main thread through it.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

class TRukMessageWindow {
 public:
  // No answer means the default window procedure answers.
  using THandler = std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;

  // Raises ERukInvalidOperation off the main thread (its messages must be
  // served by the thread that waits) and the OS error when creation fails.
  TRukMessageWindow(const std::u16string& className, THandler handler);
  ~TRukMessageWindow();
  TRukMessageWindow(const TRukMessageWindow&) = delete;
  TRukMessageWindow& operator=(const TRukMessageWindow&) = delete;

  HWND Handle() const { return window_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  THandler handler_;
  HWND window_ = nullptr;
};

// The thread that ran the program's static initialisation.
bool rukIsMainThread();
