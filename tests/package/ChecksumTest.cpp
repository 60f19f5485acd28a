/*
 * Checks the checksum against a bit-at-a-time reference, a check value and continuation from an
 * earlier result, and the RC4 cipher against known vectors and against being fed in pieces.
 */
#include <gtest/gtest.h>

#include "PackageFixtures.h"
#include "Ruk/Base/Crypto/Checksum.h"
#include "Ruk/Base/Crypto/RC4.h"

namespace {
// Reference checksum: each byte is XORed into the top 8 bits, followed by 8 shift steps with
// polynomial 0x04C11DB7, starting from 0 with no final inversion.
uint32_t BitwiseChecksum(const TBytes& bytes) {
  uint32_t crc = 0;
  for (uint8_t b : bytes) {
    crc ^= static_cast<uint32_t>(b) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// Upper-case hex, high nibble first, so 0xBB gives "BB".
std::string Hex(const TBytes& bytes) {
  std::string out;
  for (uint8_t b : bytes) out += "0123456789ABCDEF"[b >> 4], out += "0123456789ABCDEF"[b & 15];
  return out;
}

TBytes Encipher(const std::string& key, const std::string& text) {
  TBytes data = BytesOf(text);
  // A fresh cipher per call, so each vector starts from its own key schedule.
  TRC4(reinterpret_cast<const uint8_t*>(key.data()), key.size()).Transform(data.data(), data.size());
  return data;
}
}  // namespace

TEST(Checksum, CheckValueAndEmptyInput) {
  EXPECT_EQ(rukChecksum("123456789", 9), 0x89A1897Fu);
  EXPECT_EQ(rukChecksum("", 0), 0u);
}

TEST(Checksum, SlicedAndContinuedMatchTheBitwiseDefinition) {
  TBytes data = NoiseBytes(300);
  // Lengths 0, 7, ..., 294; the third argument continues from the checksum of the first part, so
  // for length 7 the split is 2 bytes, then 5.
  for (size_t length = 0; length <= data.size(); length += 7) {
    TBytes part(data.begin(), data.begin() + static_cast<ptrdiff_t>(length));
    uint32_t whole = rukChecksum(part.data(), part.size());
    EXPECT_EQ(whole, BitwiseChecksum(part)) << length;
    size_t split = length / 3;
    EXPECT_EQ(rukChecksum(part.data() + split, length - split, rukChecksum(part.data(), split)), whole);
  }
}

TEST(RC4, PublishedVectors) {
  EXPECT_EQ(Hex(Encipher("Key", "Plaintext")), "BBF316E8D940AF0AD3");
  EXPECT_EQ(Hex(Encipher("Wiki", "pedia")), "1021BF0420");
  EXPECT_EQ(Hex(Encipher("Secret", "Attack at dawn")), "459448701A190F4FA514250A38D4");
}

TEST(RC4, OneStateAcrossBlocksEqualsOnePass) {
  TBytes data = TextBytes(1000);
  TBytes whole = data, pieces = data;
  const uint8_t key[4] = {1, 2, 3, 4};
  TRC4(key, 4).Transform(whole.data(), whole.size());
  TRC4 cipher(key, 4);
  // Pieces of 1, 3, 7, 15, ... bytes, the last one clamped, show that the keystream state carries
  // across calls.
  for (size_t at = 0, step = 1; at < pieces.size(); at += step, step = step * 2 + 1)
    cipher.Transform(pieces.data() + at, std::min(step, pieces.size() - at));
  EXPECT_EQ(pieces, whole);
  // Guards against a transform that leaves data unchanged.
  EXPECT_NE(whole, data);
}
