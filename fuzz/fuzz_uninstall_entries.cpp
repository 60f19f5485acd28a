// "Uninstall.ini" from any bytes, as the uninstaller reads it back: no more
// entries than "Count" allows, and none with a drive, a root or a parent step.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/Streams.h"
#include "setup/core/portable/UninstallEntries.h"

namespace {
bool LeavesBase(const std::u16string& entry) {
  if (entry.empty() || entry.find(u':') != std::u16string::npos) return true;
  size_t start = 0;
  for (size_t end = 0; end <= entry.size(); ++end) {
    if (end < entry.size() && entry[end] != u'\\' && entry[end] != u'/') continue;
    std::u16string_view part(entry.data() + start, end - start);
    if (part.empty() || part == u"..") return true;
    start = end + 1;
  }
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TRukReadOnlyMemoryStream stream(data, size);
  TRukIniFile ini;
  ini.LoadFromStream(stream);
  const std::vector<std::u16string> entries = ReadUninstallEntries(ini);
  const int32_t count = ini.ReadInteger(u"Uninstall", u"Count", 0);
  if (entries.size() > static_cast<size_t>(count < 0 ? 0 : count)) std::abort();
  for (const std::u16string& entry : entries)
    if (LeavesBase(entry)) std::abort();
  return 0;
}
