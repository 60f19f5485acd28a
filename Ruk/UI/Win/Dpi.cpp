/*
 * Turns on the best DPI awareness the system offers and reads DPI values, falling back to 96.
 * Functions missing from older systems are looked up by name and are skipped when absent.
 */
#include "Ruk/UI/Win/Dpi.h"

#include "Ruk/UI/Win/SystemLibrary.h"

namespace {
using SetContextFn = BOOL(WINAPI*)(HANDLE);
using SetAwarenessFn = HRESULT(WINAPI*)(int);
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

template <typename Fn>
Fn User32Function(const char* name) {
  // Null when user32 lacks the function, so callers can test for it.
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}
}  // namespace

void rukEnablePerMonitorDpiAwareness() {
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 and _PER_MONITOR_AWARE.
  if (auto setContext = User32Function<SetContextFn>("SetProcessDpiAwarenessContext")) {
    // Tries v2 first and falls back to per-monitor when the system refuses it.
    if (setContext(reinterpret_cast<HANDLE>(-4)) || setContext(reinterpret_cast<HANDLE>(-3))) return;
  }
  if (HMODULE shcore = rukSystemLibrary(L"shcore.dll")) {
    auto setAwareness =
        reinterpret_cast<SetAwarenessFn>(reinterpret_cast<void*>(GetProcAddress(shcore, "SetProcessDpiAwareness")));
    if (setAwareness && SUCCEEDED(setAwareness(2))) return;  // PROCESS_PER_MONITOR_DPI_AWARE
  }
  // Last resort: system-wide DPI awareness.
  SetProcessDPIAware();
}

int rukScreenDpi() {
  HDC dc = GetDC(nullptr);
  // No screen DC or no value gives 96.
  int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSX) : kRukDesignDpi;
  if (dc) ReleaseDC(nullptr, dc);
  return dpi > 0 ? dpi : kRukDesignDpi;
}

int rukWindowDpi(HWND window) {
  // Looked up once per process.
  static const auto getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (window && getDpiForWindow) {
    UINT dpi = getDpiForWindow(window);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  return rukScreenDpi();
}
