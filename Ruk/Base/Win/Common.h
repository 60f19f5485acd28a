#pragma once
// Windows, modules, processes and the system's version flags.
#include <windows.h>

#include <cstdint>
#include <string>

#include "Ruk/Base/Win/Handles.h"

class TRukStream;

// Read once, on first use: system version 6.2 or later; major version 10 or
// later; running under Wine (ntdll exports "wine_get_version").
bool IsWin8OrLater();
bool IsWin10OrLater();
bool IsWine();

// First top-level window of the class, or null.
HWND rukFindWindow(const std::u16string& className);
// Image path of the process owning `window`. True as soon as the process could
// be opened, even when its name could not be read (then `fileName` is empty).
bool rukGetWindowProcessFileName(HWND window, std::u16string& fileName);

// Loads a library with critical-error dialogs off. A bare name comes from the
// system folder only; a library given by its full path finds its own
// dependencies beside it and in the system folder, never in the current
// folder, the program's folder or on PATH, where planted DLLs wait.
TRukModule rukLoadLibrary(const std::u16string& fileName);

// A started process. The handles are open only when Execute did not wait.
struct TRukProcessInfo {
  TRukHandle Process;
  TRukHandle Thread;
  DWORD ProcessId = 0;
  DWORD ThreadId = 0;
};

class TProcessHelper {
 public:
  enum : uint32_t { pfWait = 1, pfShow = 2 };

  // Starts `commandLine` exactly as given: a caller that builds it from a path
  // puts that path in double quotes. With pfWait and a stream, the process's
  // standard output and error are copied into `output` and `errors`. False
  // when the process cannot be started or a windowed program does not become
  // idle within 5 s.
  static bool Execute(const std::u16string& commandLine, uint32_t flags, TRukStream* output = nullptr,
                      TRukStream* errors = nullptr, TRukProcessInfo* processInfo = nullptr,
                      DWORD* exitCode = nullptr);
};
