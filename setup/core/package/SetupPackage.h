#pragma once
// Setup packages ("IPK5"): a 12-byte header (magic, checksum and size of the
// plain content), then the plain content compressed as a raw LZMA stream and
// enciphered with RC4. The plain content is every entry's bytes back to back,
// then the file table, then the table's length.
#include <array>
#include <cstdint>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Streams.h"
#include "setup/core/package/SetupPackageFileTable.h"

// The program's one seed: the reader uses it, every builder is given it.
// Packages made with another seed do not open.
constexpr uint32_t kSetupPackageSeed = 0x3C5A17E9u;

constexpr char kSetupPackageMagic[4] = {'I', 'P', 'K', '5'};
constexpr size_t kSetupPackageHeaderSize = 12;
constexpr int kSetupPackageDefaultLevel = 4;

class ESetupPackageReadError : public ERukException {
 public:
  ESetupPackageReadError() : ERukException(u"Package was corrupted") {}
};

inline uint32_t LoadLittleEndian32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline void StoreLittleEndian32(uint8_t* p, uint32_t value) {
  for (int n = 0; n < 4; ++n) p[n] = static_cast<uint8_t>(value >> (8 * n));
}

// The 4-byte cipher key: the seed's bytes, least significant first.
std::array<uint8_t, 4> SetupPackageKey(uint32_t seed);

// What reader and builder share: the file table and the plain content.
class TCustomSetupPackage {
 public:
  TCustomSetupPackage() = default;
  virtual ~TCustomSetupPackage() = default;
  TCustomSetupPackage(const TCustomSetupPackage&) = delete;
  TCustomSetupPackage& operator=(const TCustomSetupPackage&) = delete;

  const TSetupPackageFileTable& FileTable() const { return fileTable_; }

 protected:
  TSetupPackageFileTable fileTable_;
  TRukMemoryStream content_;
};
