/* A library that needs the marker library: which marker.dll the system finds
   for it shows where a load looks for a library's dependencies. */
#include <windows.h>

__declspec(dllimport) void MarkerPresent(void);

__declspec(dllexport) void ImporterCall(void) { MarkerPresent(); }
