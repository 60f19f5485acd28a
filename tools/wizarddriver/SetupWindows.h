#pragma once
// The setup program's windows as another process sees them: the one in
// front (a skinned form of the component library or a system message box),
// its controls by their place in the 96-DPI layout, and its busy state.
#include <windows.h>

#include <chrono>
#include <functional>

using TDriverClock = std::chrono::steady_clock;

// The front window of the setup program, or null.
HWND FindSetupWindow();
// Polls until the condition holds or the time is up; true when it held.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
// Waits until the window's program waits for input, then a moment for paints.
void WaitUntilSettled(HWND window);

int WindowDpi(HWND window);
// A point of the window's client area given at 96 DPI, at the window's DPI.
POINT ScaledClientPoint(HWND window, POINT designPoint);
// The innermost visible control under a client point, or the window itself.
HWND ControlAt(HWND window, POINT clientPoint);
// The child window that shows the wizard's page: the widest visible child.
HWND PageOf(HWND window);
