#pragma once
// A start-up whose window cannot be created (no display, no window station)
// must fail, not end quietly as if the user had closed it.
#include <string_view>

class TRukControl;

// Creates the window of `control` when it has none; EInstallerGeneralError
// "Cannot create <what>" with the system's reason when that fails.
void RequireWindowHandle(TRukControl& control, std::u16string_view what);
