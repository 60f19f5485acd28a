#include "SetupWindows.h"

#include <cwchar>
#include <thread>

#include "Ruk/Base/Win/Handles.h"
#include "Ruk/UI/Win/Dpi.h"

namespace {
bool IsSetupWindowClass(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  // The component library's forms, and MessageBoxW's dialog.
  return lstrcmpW(name, L"TRukControl") == 0 || lstrcmpW(name, L"#32770") == 0;
}

// Only the setup program's own windows count, never those of other programs
// of the library that share the display (tests running beside a scenario).
bool IsSetupProcess(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  TRukHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  wchar_t image[MAX_PATH * 2] = {};
  DWORD size = MAX_PATH * 2;
  if (!process || !QueryFullProcessImageNameW(process.Get(), 0, image, &size)) return false;
  const wchar_t* name = wcsrchr(image, L'\\');
  name = name ? name + 1 : image;
  return lstrcmpiW(name, L"setup.exe") == 0 || lstrcmpiW(name, L"Uninstall.exe") == 0;
}

BOOL CALLBACK TakeFirstSetupWindow(HWND window, LPARAM found) {
  if (!IsWindowVisible(window) || !IsSetupWindowClass(window) || !IsSetupProcess(window)) return TRUE;
  // A form that is disabled waits for a modal window above it.
  if (!IsWindowEnabled(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}
}  // namespace

HWND FindSetupWindow() {
  HWND found = nullptr;
  EnumWindows(TakeFirstSetupWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto end = TDriverClock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (TDriverClock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void WaitUntilSettled(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  TRukHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId));
  if (process) WaitForInputIdle(process.Get(), 5000);
  // Paints of the new state reach the screen after the input queue is idle.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
}

int WindowDpi(HWND window) { return rukWindowDpi(window); }

POINT ScaledClientPoint(HWND window, POINT designPoint) {
  const int dpi = WindowDpi(window);
  return {rukScale(designPoint.x, dpi), rukScale(designPoint.y, dpi)};
}

HWND ControlAt(HWND window, POINT clientPoint) {
  HWND current = window;
  POINT point = clientPoint;
  for (;;) {
    HWND child = ChildWindowFromPointEx(current, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (!child || child == current) return current;
    MapWindowPoints(current, child, &point, 1);
    current = child;
  }
}

HWND PageOf(HWND window) {
  HWND page = nullptr;
  LONG widest = 0;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT bounds;
    if (!IsWindowVisible(child) || !GetWindowRect(child, &bounds)) continue;
    if (bounds.right - bounds.left > widest) {
      widest = bounds.right - bounds.left;
      page = child;
    }
  }
  return page;
}
