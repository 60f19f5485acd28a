/*
 * Tests the icon directory reader and the image chooser on icon files built here from a 6-byte
 * header and 16-byte entries, padded with zeros to a given total size. The reader must give no
 * images at all whenever an entry or its image does not fit inside the bytes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "Ruk/Base/IconFile.h"

namespace {
// An icon file's directory with the given (width, bit count, size, offset) entries.
std::vector<uint8_t> Directory(std::initializer_list<std::array<uint32_t, 4>> entries, size_t totalSize) {
  // Reserved 0, type 1, then the entry count as a little-endian 16-bit value whose high byte is
  // always 0.
  std::vector<uint8_t> bytes = {0, 0, 1, 0, static_cast<uint8_t>(entries.size()), 0};
  for (const auto& e : entries) {
    // Width and height both take e[0], planes are 1, and the bit count goes in byte 6.
    uint8_t entry[16] = {static_cast<uint8_t>(e[0]), static_cast<uint8_t>(e[0]), 0, 0, 1, 0,
                         static_cast<uint8_t>(e[1]), 0};
    for (int i = 0; i < 4; ++i) {
      // Image size and offset are stored little-endian at bytes 8 and 12.
      entry[8 + i] = static_cast<uint8_t>(e[2] >> (8 * i));
      entry[12 + i] = static_cast<uint8_t>(e[3] >> (8 * i));
    }
    bytes.insert(bytes.end(), entry, entry + 16);
  }
  bytes.resize(totalSize, 0);
  return bytes;
}
}  // namespace

TEST(IconFile, DirectoryEntriesMustLieInsideTheBytes) {
  // The images end at 38+40=78, 78+60=138 and 138+10=148, the last exactly at the end of the 148
  // bytes.
  std::vector<uint8_t> good = Directory({{16, 32, 40, 38}, {32, 32, 60, 78}, {0, 8, 10, 138}}, 148);
  std::vector<TRukIconImage> images = rukReadIconDirectory(good.data(), good.size());
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[2].Width, 256);  // 0 stands for 256
  EXPECT_EQ(&rukChooseIconImage(images, 16), &images[0]);
  // 30 lies nearer 32 than 16, so the second image is chosen.
  EXPECT_EQ(&rukChooseIconImage(images, 30), &images[1]);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } bad[] = {
      {"image past the end", Directory({{16, 32, 40, 38}}, 77)},
      {"offset past the end", Directory({{16, 32, 1, 0xFFFFFFFF}}, 64)},
      {"size wraps around", Directory({{16, 32, 0xFFFFFFF0u, 30}}, 64)},
      {"empty image", Directory({{16, 32, 0, 22}}, 64)},
      {"entries cut off", Directory({{16, 32, 4, 22}}, 20)},
      {"no images", Directory({}, 6)},
      {"not an icon", {0, 0, 2, 0, 1, 0}},
      {"too short", {0, 0, 1}},
  };
  // For example 38+40=78 is past 77 bytes, 30+0xFFFFFFF0 overflows 32 bits, and 20 bytes cannot
  // hold one 22-byte directory.
  for (const Case& c : bad) EXPECT_TRUE(rukReadIconDirectory(c.bytes.data(), c.bytes.size()).empty()) << c.what;
}

TEST(IconFile, EquallyNearImagesPreferMoreColours) {
  // All three images are 16 wide, so only the bit count separates them.
  std::vector<uint8_t> bytes = Directory({{16, 4, 10, 38}, {16, 32, 10, 48}, {16, 8, 10, 58}}, 68);
  std::vector<TRukIconImage> images = rukReadIconDirectory(bytes.data(), bytes.size());
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(rukChooseIconImage(images, 16).BitCount, 32);
}
