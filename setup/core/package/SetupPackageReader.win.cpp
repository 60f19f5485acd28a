#include <windows.h>

#include "Ruk/Base/Strings.h"
#include "setup/core/package/SetupPackageReader.h"

TSetupPackageReader::TSetupPackageReader(HMODULE module, const std::u16string& resourceName) {
  // Resource memory is mapped with the module and needs no release; it is
  // read where it lies instead of being copied first.
  HRSRC info = FindResourceW(module, rukW(resourceName), RT_RCDATA);
  HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
  const void* memory = loaded ? LockResource(loaded) : nullptr;
  if (!memory) rukRaiseLastOSError(u"Resource \"" + resourceName + u"\" not found");
  TRukReadOnlyMemoryStream stream(memory, SizeofResource(module, info));
  ReadFrom(stream);
}
