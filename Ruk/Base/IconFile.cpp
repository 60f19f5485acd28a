/*
 * Parses the ICO header and entries from little-endian bytes into TRukIconImage records, then
 * picks one image by size. The directory reader validates every entry before returning anything,
 * so each returned offset and size pair lies within the buffer.
 */
#include "Ruk/Base/IconFile.h"

#include <cstdlib>

namespace {
constexpr size_t kHeaderSize = 6;
constexpr size_t kEntrySize = 16;

// Assemble little-endian values byte by byte, independent of the host's byte order.
uint32_t Le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }
}  // namespace

std::vector<TRukIconImage> rukReadIconDirectory(const uint8_t* bytes, size_t size) {
  // The reserved field must be 0 and the type must be 1, the icon type.
  if (size < kHeaderSize || Le16(bytes) != 0 || Le16(bytes + 2) != 1) return {};
  size_t count = Le16(bytes + 4);
  // All entries must fit before any is read; for example, three entries need at least 6 + 48 = 54
  // bytes.
  if (count == 0 || size < kHeaderSize + count * kEntrySize) return {};
  std::vector<TRukIconImage> images;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = bytes + kHeaderSize + i * kEntrySize;
    TRukIconImage image;
    image.Width = entry[0] ? entry[0] : 256;
    image.Height = entry[1] ? entry[1] : 256;
    image.BitCount = static_cast<int>(Le16(entry + 6));
    image.Size = Le32(entry + 8);
    image.Offset = Le32(entry + 12);
    // Size is compared with size - Offset only after Offset <= size is known, so the test cannot
    // overflow as Offset + Size could.
    if (image.Size == 0 || image.Offset > size || image.Size > size - image.Offset) return {};
    images.push_back(image);
  }
  return images;
}

const TRukIconImage& rukChooseIconImage(const std::vector<TRukIconImage>& images, int wantedSize) {
  // Starts from the first image; a later one wins only when strictly nearer in width, or equally
  // near with more bits per pixel, so on a full tie the earlier image stays. Height is ignored.
  // For example, wanting 16 from widths 32 and 16 picks the 16-wide image, at distance 0.
  const TRukIconImage* best = &images.front();
  auto distance = [wantedSize](const TRukIconImage& image) { return std::abs(image.Width - wantedSize); };
  for (const TRukIconImage& image : images) {
    int d = distance(image), bestD = distance(*best);
    if (d < bestD || (d == bestD && image.BitCount > best->BitCount)) best = &image;
  }
  return *best;
}
