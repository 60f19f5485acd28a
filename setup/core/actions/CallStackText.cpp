/*
 * Captures up to 48 return addresses of the calling thread and writes one "[address]
 * module+offset" line for each.
 */
#include "setup/core/actions/CallStackText.h"

#include <windows.h>

#include "Ruk/Base/Strings.h"

namespace {
std::u16string ModuleName(void* address, uintptr_t& base) {
  HMODULE module = nullptr;
  base = 0;
  // The reference count stays unchanged, so no FreeLibrary is needed; an address in no module
  // gives "?" with base 0, so its offset is the full address.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(address), &module))
    return u"?";
  base = reinterpret_cast<uintptr_t>(module);
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
  std::u16string name = rukFromW(path, n);
  size_t slash = name.find_last_of(u"\\/");
  return slash == std::u16string::npos ? name : name.substr(slash + 1);
}
}  // namespace

std::u16string rukCallStackText(unsigned skipFrames) {
  void* frames[48];
  // The default of 1 leaves out rukCallStackText's own frame.
  USHORT count = RtlCaptureStackBackTrace(skipFrames, 48, frames, nullptr);
  std::u16string text;
  for (USHORT i = 0; i < count; ++i) {
    uintptr_t base;
    std::u16string module = ModuleName(frames[i], base);
    if (!text.empty()) text += u"\r\n";
    // The address has 16 digits, the offset only as many as it needs: "[0000000140001234]
    // setup.exe+1234" for base 0x140000000.
    text += u"[" + rukIntToHex(reinterpret_cast<uintptr_t>(frames[i]), 16) + u"] " + module + u"+" +
            rukIntToHex(reinterpret_cast<uintptr_t>(frames[i]) - base, 1);
  }
  return text;
}
