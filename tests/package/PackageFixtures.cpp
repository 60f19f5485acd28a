/*
 * Builds package bytes by hand for the tests. PlainContent lays out a data area, an entry table
 * and a trailing table length. FramePackage puts the magic, a checksum and a size in front of that
 * content, then appends it LZMA-compressed and RC4-enciphered. Keystream yields the bare keystream
 * so that tests can encipher by XOR, and TextBytes and NoiseBytes give data that repeats for a
 * given salt. Optional overrides let a test write counts, lengths and sizes that the builder
 * itself would not produce.
 */
#include "PackageFixtures.h"

#include <random>

#include "Ruk/Base/Compression/Lzma.h"
#include "Ruk/Base/Crypto/Checksum.h"
#include "Ruk/Base/Crypto/RC4.h"
#include "setup/core/package/SetupPackage.h"

// Writes the lowest `bytes` bytes, least significant first, and drops any higher bits; for example
// 0x0102 with 2 gives 02 01.
void AppendLittleEndian(TBytes& out, uint64_t value, int bytes) {
  for (int n = 0; n < bytes; ++n) out.push_back(static_cast<uint8_t>(value >> (8 * n)));
}

TBytes BytesOf(const std::string& text) { return TBytes(text.begin(), text.end()); }

TBytes PlainContent(const TBytes& data, const std::vector<TRawEntry>& entries, std::optional<int32_t> count,
                    std::optional<int32_t> tableLength) {
  TBytes table;
  // Count is written as uint32, so an override of -1 comes out as FF FF FF FF.
  AppendLittleEndian(table, static_cast<uint32_t>(count.value_or(static_cast<int32_t>(entries.size()))), 4);
  for (const auto& entry : entries) {
    // NameLength counts UTF-16 code units, each written as two bytes, and Offset and Size take 8
    // bytes each, so an entry named "a" takes 2+2+8+8 = 20 bytes.
    AppendLittleEndian(table, entry.Name.size(), 2);
    for (char16_t c : entry.Name) AppendLittleEndian(table, c, 2);
    AppendLittleEndian(table, static_cast<uint64_t>(entry.Offset), 8);
    AppendLittleEndian(table, static_cast<uint64_t>(entry.Size), 8);
  }
  TBytes plain = data;
  plain.insert(plain.end(), table.begin(), table.end());
  // TableLength covers Count and the entries but not itself, so an empty table gives 4.
  AppendLittleEndian(plain, static_cast<uint32_t>(tableLength.value_or(static_cast<int32_t>(table.size()))), 4);
  return plain;
}

TBytes FramePackage(const TBytes& plain, uint32_t seed, std::optional<uint32_t> plainSize) {
  TBytes header = BytesOf("IPK5");
  AppendLittleEndian(header, rukChecksum(plain.data(), plain.size()), 4);
  AppendLittleEndian(header, plainSize.value_or(static_cast<uint32_t>(plain.size())), 4);
  TRukMemoryStream source(plain);
  TRukMemoryStream out(header);
  // Seeks to the end so the compressed bytes follow the 12-byte header instead of overwriting it.
  out.Seek(0, TRukSeekOrigin::End);
  auto key = SetupPackageKey(seed);
  TRC4 cipher(key.data(), key.size());
  // The one cipher object enciphers each compressed block in place, in the order LzmaCompress
  // hands the blocks over.
  LzmaCompress(source, out, 4, [&](uint8_t* block, int32_t length) { cipher.Transform(block, length); });
  return out.Bytes();
}

TBytes Keystream(uint32_t seed, size_t length) {
  TBytes stream(length, 0);
  auto key = SetupPackageKey(seed);
  // Enciphering zero bytes with an XOR stream cipher leaves exactly the keystream.
  TRC4(key.data(), key.size()).Transform(stream.data(), stream.size());
  return stream;
}

TBytes TextBytes(size_t length, uint32_t salt) {
  static const char* const kWords[] = {"media ", "player ", "setup ", "skin ", "language ", "\r\n", "file ", "42 "};
  std::mt19937 random(salt);
  TBytes out;
  while (out.size() < length) {
    // Picks one of the eight words; the inner loop may cut the last word short so that the result
    // is exactly `length` bytes.
    const char* word = kWords[random() % 8];
    while (*word && out.size() < length) out.push_back(static_cast<uint8_t>(*word++));
  }
  return out;
}

TBytes NoiseBytes(size_t length, uint32_t salt) {
  // The +7 gives noise and text with the same salt different generator seeds.
  std::mt19937 random(salt + 7);
  TBytes out(length);
  for (auto& b : out) b = static_cast<uint8_t>(random());
  return out;
}
