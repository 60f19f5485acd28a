/*
 * Round-trips LZMA compression through memory streams and checks the header, the settings per
 * level, dictionary-size rounding, decoding that stops at a requested size, short or damaged
 * input, error messages, and preprocessors that alter the stream bytes on both sides.
 */
#include <gtest/gtest.h>

#include "PackageFixtures.h"
#include "Ruk/Base/Compression/Lzma.h"
#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Strings.h"

namespace {

TBytes Compress(const TBytes& plain, int level = 4, const TPreprocessor& preprocessor = {}) {
  TRukMemoryStream source(plain), dest;
  LzmaCompress(source, dest, level, preprocessor);
  return dest.Bytes();
}

// `size` is the number of output bytes expected; decoding stops there.
TBytes Decompress(const TBytes& packed, uint64_t size, const TPreprocessor& preprocessor = {}) {
  TRukMemoryStream source(packed), dest;
  LzmaDecompress(source, dest, size, preprocessor);
  return dest.Bytes();
}

// Returns the message of an ERukInvalidOperation, or "no error"; any other exception propagates.
std::u16string LzmaErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ERukInvalidOperation& e) {
    return e.Message();
  }
  return u"no error";
}

// XORs a running counter into every byte, the way the package cipher does.
TPreprocessor XorPreprocessor() {
  // Each call makes a fresh counter, so compressor and decompressor start alike; the counter lives
  // behind a shared pointer so copies of the function share one running count. Byte n is XORed
  // with 0x5A + 13n mod 256: 0x5A, 0x67, ...
  auto counter = std::make_shared<uint8_t>(0);
  return [counter](uint8_t* block, int32_t length) {
    for (int32_t n = 0; n < length; ++n) block[n] ^= static_cast<uint8_t>(0x5A + (*counter)++ * 13);
  };
}

}  // namespace

TEST(Lzma, RoundTripsEmptyTextAndNoise) {
  for (const TBytes& plain : {TBytes{}, TextBytes(300000), NoiseBytes(200000), TBytes(1, 'x')}) {
    TBytes packed = Compress(plain);
    EXPECT_EQ(Decompress(packed, plain.size()), plain);
  }
}

TEST(Lzma, LevelFourHeaderAndSettings) {
  TBytes packed = Compress(BytesOf("abc"));
  ASSERT_GE(packed.size(), 5u);
  // The properties byte (pb*5 + lp)*9 + lc: 93 is lc 3, lp 0, pb 2; bytes 1 to 4 hold the
  // dictionary size little-endian, 4 MiB at level 4.
  EXPECT_EQ(packed[0], 93);
  EXPECT_EQ(packed[1] | packed[2] << 8 | packed[3] << 16 | packed[4] << 24, 4 << 20);
  TLzmaEncoderSettings settings = LzmaSettingsForLevel(4);
  EXPECT_TRUE(settings.FastMode);
  EXPECT_EQ(settings.FastBytes, 32u);
  EXPECT_EQ(settings.MatchCycles, 16u);
  EXPECT_EQ(LzmaSettingsForLevel(-1).DictionarySize, 16u << 20);  // counts as 5
  EXPECT_EQ(LzmaSettingsForLevel(9).DictionarySize, 1u << 26);
  EXPECT_FALSE(LzmaSettingsForLevel(9).FastMode);
}

TEST(Lzma, StoredDictionarySizeRoundsUpToTwoOrThreeTimesPowerOfTwo) {
  struct Case {
    uint32_t in, out;
  } cases[] = {{0, 4096}, {4096, 4096}, {4097, 6144}, {6145, 8192}, {5u << 20, 6u << 20}, {0xFFFFFFFF, 3u << 30}};
  for (auto c : cases) EXPECT_EQ(LzmaStoredDictionarySize(c.in), c.out) << c.in;
}

TEST(Lzma, OtherLevelsRoundTrip) {
  TBytes plain = TextBytes(100000, 3);
  for (int level : {0, 1, 5, 9}) EXPECT_EQ(Decompress(Compress(plain, level), plain.size()), plain) << level;
}

TEST(Lzma, DecodingStopsAtTheExpectedSizeAndIgnoresWhatFollows) {
  TBytes plain = TextBytes(150000, 1);
  TBytes packed = Compress(plain);
  TBytes trailed = packed;
  trailed.insert(trailed.end(), 1000, 0xEE);
  EXPECT_EQ(Decompress(trailed, plain.size()), plain);
  // Asking for 1000 bytes gives exactly the first 1000.
  EXPECT_EQ(Decompress(packed, 1000), TBytes(plain.begin(), plain.begin() + 1000));
}

TEST(Lzma, ShortOrDamagedInputEndsWithoutErrorAndFewerBytes) {
  TBytes plain = NoiseBytes(100000);
  TBytes packed = Compress(plain);
  EXPECT_EQ(Decompress(packed, plain.size() + 500), plain);  // asks for more than there is
  TBytes truncated(packed.begin(), packed.begin() + static_cast<ptrdiff_t>(packed.size() / 2));
  // Truncated input ends early with fewer bytes instead of throwing.
  EXPECT_LT(Decompress(truncated, plain.size()).size(), plain.size());
  EXPECT_TRUE(Decompress(TBytes{93, 0, 0}, 10).empty());  // header cut short
}

TEST(Lzma, ErrorCodes) {
  TBytes bad = Compress(BytesOf("hello"));
  // 225 is just past the largest valid properties byte, (4*5 + 4)*9 + 8 = 224.
  bad[0] = 225;
  EXPECT_EQ(LzmaErrorOf([&] { Decompress(bad, 5); }), u"LZMA Error (4)");
  bad[0] = 9 * 5 + 8;  // lc 8: a valid byte this codec cannot decode
  EXPECT_EQ(LzmaErrorOf([&] { Decompress(bad, 5); }), u"LZMA Error (4)");

  TRukMemoryStream source(BytesOf("hello"));
  TBytes target(4);
  // The stream takes no writes, so output fails both when compressing and when decompressing.
  TRukReadOnlyMemoryStream readOnly(target.data(), target.size());  // accepts no bytes
  EXPECT_EQ(LzmaErrorOf([&] { LzmaCompress(source, readOnly, 4); }), u"LZMA Error (9)");
  TRukMemoryStream packed(Compress(BytesOf("hello")));
  EXPECT_EQ(LzmaErrorOf([&] { LzmaDecompress(packed, readOnly, 5); }), u"LZMA Error (9)");
}

TEST(Lzma, PreprocessorsOnBothSidesRoundTrip) {
  TBytes plain = TextBytes(200000, 5);
  TBytes packed = Compress(plain, 4, XorPreprocessor());
  EXPECT_NE(packed[0], 93);  // the property bytes pass through it too
  EXPECT_EQ(Decompress(packed, plain.size(), XorPreprocessor()), plain);

  TBytes withoutKey;
  std::u16string error = LzmaErrorOf([&] { withoutKey = Decompress(packed, plain.size()); });
  // Decoding without the preprocessor may either throw or produce different bytes, so either
  // outcome is accepted.
  EXPECT_TRUE(error.starts_with(u"LZMA Error (") || withoutKey != plain);
}
