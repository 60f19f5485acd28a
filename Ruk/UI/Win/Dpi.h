#pragma once
// Per-monitor DPI support. Geometry is designed at 96 DPI and scaled to a
// window's DPI: value x dpi / 96, to the nearest integer.
#include <windows.h>

constexpr int kRukDesignDpi = 96;

inline int rukScale(int value, int dpi) {
  return dpi == kRukDesignDpi ? value : MulDiv(value, dpi, kRukDesignDpi);
}

// Per-monitor v2 where the system has it, then per-monitor, then system DPI.
void rukEnablePerMonitorDpiAwareness();
// The DPI of a window (its monitor's, under per-monitor awareness).
int rukWindowDpi(HWND window);
// The DPI of the primary screen.
int rukScreenDpi();
