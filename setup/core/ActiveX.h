#pragma once
// In-process COM servers that the product installed.
#include <string>

class TInstallerActiveX {
 public:
  TInstallerActiveX() = delete;
  // Calls the library's DllUnregisterServer when the library loads into this
  // process and has that export; reports nothing.
  static void UnregisterServer(const std::u16string& libraryPath);
};
