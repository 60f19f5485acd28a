/*
 * Computes the packages' CRC with compile-time lookup tables. The main loop folds eight bytes per
 * round, the byte-wise loop handles the fewer than eight bytes left, and a zero length returns crc
 * unchanged.
 */
#include "Ruk/Base/Crypto/Checksum.h"

#include <array>

namespace {

constexpr uint32_t kPolynomial = 0x04C11DB7;
constexpr int kSlices = 8;

using TSliceTables = std::array<std::array<uint32_t, 256>, kSlices>;

// tables[k][b]: the effect of byte b followed by k zero bytes, so that eight
// bytes are folded in with eight independent lookups.
constexpr TSliceTables MakeTables() {
  TSliceTables tables{};
  for (uint32_t b = 0; b < 256; ++b) {
    uint32_t crc = b << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ kPolynomial : crc << 1;
    tables[0][b] = crc;
  }
  for (int k = 1; k < kSlices; ++k)
    for (uint32_t b = 0; b < 256; ++b)
      tables[k][b] = (tables[k - 1][b] << 8) ^ tables[0][tables[k - 1][b] >> 24];
  return tables;
}

constexpr TSliceTables kTables = MakeTables();

inline uint32_t LoadBigEndian(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace

uint32_t rukChecksum(const void* data, size_t length, uint32_t crc) {
  const auto* p = static_cast<const uint8_t*>(data);
  const auto& t = kTables;
  for (; length >= 8; length -= 8, p += 8) {
    // Bits go most significant first, so the register XORs into the next four bytes read
    // big-endian; the first byte then needs seven more zero bytes, hence t[7].
    uint32_t high = crc ^ LoadBigEndian(p);
    uint32_t low = LoadBigEndian(p + 4);
    crc = t[7][high >> 24] ^ t[6][(high >> 16) & 0xFF] ^ t[5][(high >> 8) & 0xFF] ^ t[4][high & 0xFF] ^
          t[3][low >> 24] ^ t[2][(low >> 16) & 0xFF] ^ t[1][(low >> 8) & 0xFF] ^ t[0][low & 0xFF];
  }
  for (; length > 0; --length, ++p) crc = (crc << 8) ^ t[0][(crc >> 24) ^ *p];
  return crc;
}
