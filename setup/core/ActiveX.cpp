/*
 * Loads a library into this process and calls its DllUnregisterServer export, if present, ignoring
 * a failed load and the returned HRESULT.
 */
#include "setup/core/ActiveX.h"

#include <windows.h>

#include "Ruk/Base/Win/Common.h"

void TInstallerActiveX::UnregisterServer(const std::u16string& libraryPath) {
  TRukModule library = rukLoadLibrary(libraryPath);
  if (!library) return;
  using TUnregister = HRESULT(STDAPICALLTYPE*)();
  auto unregister = reinterpret_cast<TUnregister>(
      reinterpret_cast<void*>(GetProcAddress(library.Get(), "DllUnregisterServer")));
  if (unregister) unregister();
}
