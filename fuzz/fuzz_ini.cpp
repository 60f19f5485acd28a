// INI text from any bytes. The first byte picks the default code page, so the
// byte-order-mark detection, every decoder and the fallback are reached. The
// parse must be stable: the saved text loads back to the same saved text, and
// every key listed by a section is found by a lookup.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Ruk/Base/DefaultCodePage.h"
#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static constexpr uint32_t kCodePages[] = {0, 1251, 932, 65001};
  rukSetDefaultCodePage(kCodePages[data[0] % 4]);
  TRukReadOnlyMemoryStream stream(data + 1, size - 1);
  TRukIniFile ini;
  ini.LoadFromStream(stream);

  std::u16string saved = ini.SaveToString();
  TRukIniFile again;
  again.LoadFromString(saved);
  if (again.SaveToString() != saved) std::abort();

  TRukStringList keys;
  for (size_t i = 0; i < ini.SectionCount(); ++i) {
    const std::u16string section = ini.SectionName(i);
    ini.ReadKeys(section, keys);
    for (size_t k = 0; k < keys.Count(); ++k)
      if (!ini.ValueExists(section, keys[k])) std::abort();
    ini.ReadRect(section, u"Rect", {});
    ini.ReadBool(section, u"", false);
  }
  TRukMemoryStream out;
  ini.SaveToStream(out, ini.Encoding());
  return 0;
}
