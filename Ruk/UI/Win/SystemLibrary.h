#pragma once
// System DLLs that Windows does not always take from the system folder are
// loaded from there explicitly, once, and kept for the life of the process.
#include <windows.h>

// The module, or null when it cannot be loaded from the system folder.
HMODULE rukSystemLibrary(const wchar_t* name);
