#pragma once
// System DLLs that are not KnownDLLs (msftedit, uxtheme, dwmapi, msimg32,
// version, shcore, ...) are loaded only from the system folder: setup.exe runs
// with administrator rights from download and temporary folders, where a
// planted DLL of the same name must never be picked up.
#include <string>

#include "Ruk/Base/Win/Handles.h"

// `name` is a bare file name ("msftedit.dll"); empty module on failure.
TRukModule rukLoadSystemLibrary(const std::u16string& name);

// Restricts the process's default DLL search to the system folder. The entry
// calls it before anything else may load a library.
bool rukRestrictDllSearchToSystemFolder();
