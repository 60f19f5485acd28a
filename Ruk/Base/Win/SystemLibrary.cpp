#include "Ruk/Base/Win/SystemLibrary.h"

#include "Ruk/Base/Strings.h"

TRukModule rukLoadSystemLibrary(const std::u16string& name) {
  // A path would bypass the search restriction.
  if (name.empty() || name.find_first_of(u"\\/:") != std::u16string::npos) return TRukModule();
  return TRukModule(LoadLibraryExW(rukW(name), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

bool rukRestrictDllSearchToSystemFolder() {
  // The current folder is no place to look either, also for code that still
  // calls LoadLibraryW with a bare name.
  SetDllDirectoryW(L"");
  return SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) != 0;
}
