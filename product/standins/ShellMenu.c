/* Stand-in for the player's shell-menu library, built once for 64-bit and
   once for 32-bit Windows; its unregistration only records that it ran. */
#include "StandinLog.h"

#ifdef _WIN64
#define SHELL_MENU_NAME L"vexal_menu64.dll"
#else
#define SHELL_MENU_NAME L"vexal_menu32.dll"
#endif

__declspec(dllexport) HRESULT __stdcall DllUnregisterServer(void) {
  StandinLog(SHELL_MENU_NAME, L"DllUnregisterServer");
  return S_OK;
}

__declspec(dllexport) HRESULT __stdcall DllRegisterServer(void) {
  StandinLog(SHELL_MENU_NAME, L"DllRegisterServer");
  return S_OK;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  (void)reason;
  (void)reserved;
  return TRUE;
}
