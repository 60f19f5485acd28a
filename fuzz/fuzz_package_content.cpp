// The layer below a package's cipher and compression: its plain content
// (entry bytes, file table, table length), as the reader holds it once the
// payload is deciphered and expanded. The checksum only vouches for an honest
// builder, so the table's count, name lengths, offsets and sizes are checked
// against the content: every entry it accepts lies inside it, and what it
// read serialises back to the bytes it came from.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Ruk/Base/Crypto/Checksum.h"
#include "setup/core/package/SetupPackage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TSetupPackageFileTable table;
  try {
    table.LoadFromContent(data, size);
  } catch (const ESetupPackageReadError&) {
    return 0;
  }
  for (int n = 0; n < table.Count(); ++n) {
    const TSetupPackageFileTableItem& item = table[n];
    if (item.Offset < 0 || item.Size < 0 || static_cast<uint64_t>(item.Offset) > size ||
        static_cast<uint64_t>(item.Size) > size - static_cast<uint64_t>(item.Offset))
      __builtin_trap();
    // Extraction copies every byte of the entry.
    volatile uint32_t sum = rukChecksum(data + item.Offset, static_cast<size_t>(item.Size));
    (void)sum;
    const TSetupPackageFileTableItem* found = nullptr;
    if (!table.Find(item.Name, found) || found > &item) __builtin_trap();
  }
  // The table sits right before its 4-byte length, which the reader checked.
  const size_t tableLength = LoadLittleEndian32(data + size - 4);
  const uint8_t* tableStart = data + size - 4 - tableLength;
  std::vector<uint8_t> written = table.Serialize();
  if (written.size() > tableLength || !std::equal(written.begin(), written.end(), tableStart)) __builtin_trap();
  return 0;
}
