#pragma once
// System DLLs that the window layer keeps for the life of the process
// (msftedit, shcore, ...), loaded once and only from the system folder.
#include <windows.h>

// The module, or null when it cannot be loaded from the system folder.
HMODULE rukSystemLibrary(const wchar_t* name);
