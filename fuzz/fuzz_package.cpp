// The package reader over arbitrary bytes. The first input byte picks the
// form: odd means the payload is given already deciphered (the harness
// enciphers it with the program's seed, so mutations reach the decoder and
// the file table); even means the bytes are read as they are.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Ruk/Base/Crypto/RC4.h"
#include "Ruk/Base/Exceptions.h"
#include "setup/core/package/SetupPackageReader.h"

namespace {
// Keeps one run's memory bounded: the reader allocates the announced size.
constexpr uint32_t kPlainSizeCap = 8u << 20;

void CapPlainSize(std::vector<uint8_t>& package) {
  if (package.size() < kSetupPackageHeaderSize) return;
  StoreLittleEndian32(&package[8], LoadLittleEndian32(&package[8]) % (kPlainSizeCap + 1));
}

void Encipher(std::vector<uint8_t>& package) {
  if (package.size() <= kSetupPackageHeaderSize) return;
  auto key = SetupPackageKey(kSetupPackageSeed);
  TRC4(key.data(), key.size())
      .Transform(package.data() + kSetupPackageHeaderSize, package.size() - kSetupPackageHeaderSize);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> package(data + 1, data + size);
  CapPlainSize(package);
  if (data[0] & 1) Encipher(package);
  TRukMemoryStream stream(std::move(package));
  try {
    TSetupPackageReader reader(stream);
    const auto& table = reader.FileTable();
    for (int n = 0; n < table.Count(); ++n) {
      // Only the first of equal names is reachable; its size is what comes out.
      const TSetupPackageFileTableItem* found = nullptr;
      std::unique_ptr<TRukMemoryStream> entry;
      if (!table.Find(table[n].Name, found) || !reader.Extract(table[n].Name, entry) ||
          entry->Size() != found->Size)
        __builtin_trap();
    }
  } catch (const ERukException&) {
  }
  return 0;
}
