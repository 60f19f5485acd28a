/*
 * Decodes uncompressed Windows bitmaps into top-down 0xAARRGGBB pixels. It accepts the 12-byte
 * core header or info headers of 40 to 124 bytes, at 1, 4, 8, 16, 24 or 32 bits per pixel. All
 * reads go through a TRukBoundedReader, so a short file raises a read error instead of reading
 * past the stream. The order is: ReadHeader validates the header, ReadPalette reads the colour
 * table, the reader skips to the pixel data, and each row is decoded by DecodePixel.
 */
#include <algorithm>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Graphics/LittleEndianIO.h"
#include "Ruk/UI/Graphics/PictureDecoder.h"
#include "Ruk/UI/Graphics/PixelBuffer.h"
#include "Ruk/UI/Graphics/SkinImageException.h"

namespace {
constexpr uint32_t kBiRgb = 0, kBiBitfields = 3;

struct TBitmapHeader {
  int64_t start = 0;
  uint32_t dataOffset = 0;
  int32_t width = 0, height = 0;
  uint16_t bitCount = 0;
  uint32_t compression = kBiRgb;
  uint32_t colorsUsed = 0;
  uint32_t masks[4] = {0, 0, 0, 0};
  bool topDown = false;
  bool core = false;  // the oldest header, with 3-byte palette entries
};

[[noreturn]] void Damaged() { throw ERukSkinImageException(u"Bitmap image is not valid"); }

// Expands a masked field to 8 bits.
uint32_t MaskedChannel(uint32_t value, uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  uint32_t max = mask >> shift;
  return ((value & mask) >> shift) * 255 / max;
}

TBitmapHeader ReadHeader(TRukBoundedReader& in, int64_t start) {
  TBitmapHeader h;
  h.start = start;
  // Checks the two-byte file signature before anything else.
  if (in.ReadU16() != 0x4D42) Damaged();
  in.Skip(8);  // file size, reserved
  h.dataOffset = in.ReadU32();
  uint32_t infoSize = in.ReadU32();
  if (infoSize == 12) {
    h.width = in.ReadU16();
    // The core header stores height as a signed 16-bit value, so a negative, top-down height
    // survives the conversion.
    h.height = static_cast<int16_t>(in.ReadU16());
    in.Skip(2);
    h.bitCount = in.ReadU16();
    h.core = true;
  } else if (infoSize >= 40 && infoSize <= 124) {
    h.width = in.ReadI32();
    h.height = in.ReadI32();
    in.Skip(2);
    h.bitCount = in.ReadU16();
    h.compression = in.ReadU32();
    in.Skip(12);
    h.colorsUsed = in.ReadU32();
    in.Skip(4);
    int maskBytes = 0;
    if (infoSize >= 52) {
      for (int i = 0; i < 3; ++i) h.masks[i] = in.ReadU32();
      maskBytes = 12;
      if (infoSize >= 56) {
        h.masks[3] = in.ReadU32();
        maskBytes = 16;
      }
    }
    // Skips whatever part of a longer header this decoder does not use.
    in.Skip(infoSize - 40 - maskBytes);
    // With the 40-byte header, the three bitfield masks follow the header itself.
    if (infoSize == 40 && h.compression == kBiBitfields)
      for (int i = 0; i < 3; ++i) h.masks[i] = in.ReadU32();
  } else {
    Damaged();
  }
  // A negative height means rows are stored top-down.
  h.topDown = h.height < 0;
  if (h.topDown) h.height = -h.height;
  if (h.width <= 0 || h.height <= 0 || h.width > kRukMaxPictureSide || h.height > kRukMaxPictureSide) Damaged();
  if (h.compression != kBiRgb && h.compression != kBiBitfields)
    throw ERukSkinImageException(u"Compressed bitmaps are not supported");
  return h;
}

std::vector<uint32_t> ReadPalette(TRukBoundedReader& in, const TBitmapHeader& h, bool core) {
  if (h.bitCount > 8) return {};
  // colorsUsed is capped at 256; zero means a full table of 2^bitCount entries. The table is
  // pre-filled with opaque black, so indexes with no entry decode as black. Entries beyond
  // 2^bitCount are read, to consume their bytes, but dropped: 1 bit with colorsUsed 4 reads 4
  // entries and keeps 2.
  uint32_t count = h.colorsUsed ? std::min<uint32_t>(h.colorsUsed, 256) : (1u << h.bitCount);
  std::vector<uint32_t> palette(1u << h.bitCount, 0xFF000000u);
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t entry[4] = {0, 0, 0, 0};
    in.Read(entry, core ? 3 : 4);
    // Entries are stored blue, green, red, plus a fourth byte that is not used.
    if (i < palette.size()) palette[i] = 0xFF000000u | (entry[2] << 16) | (entry[1] << 8) | entry[0];
  }
  return palette;
}

uint32_t DecodePixel(const uint8_t* row, int32_t x, const TBitmapHeader& h, const std::vector<uint32_t>& palette) {
  switch (h.bitCount) {
    // At 1 bit per pixel the leftmost pixel is the high bit of its byte. At 4 bits it is the high
    // nibble.
    case 1: return palette[(row[x / 8] >> (7 - x % 8)) & 1];
    case 4: return palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
    case 8: return palette[row[x]];
    case 16: {
      uint32_t v = row[2 * x] | (row[2 * x + 1] << 8);
      bool masked = h.compression == kBiBitfields;
      // Without bitfields, 16-bit pixels use five bits each for red, green and blue.
      uint32_t r = MaskedChannel(v, masked ? h.masks[0] : 0x7C00), g = MaskedChannel(v, masked ? h.masks[1] : 0x03E0),
               b = MaskedChannel(v, masked ? h.masks[2] : 0x001F);
      return 0xFF000000u | (r << 16) | (g << 8) | b;
    }
    case 24: return 0xFF000000u | (row[3 * x + 2] << 16) | (row[3 * x + 1] << 8) | row[3 * x];
    case 32: {
      uint32_t v = row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16) | (static_cast<uint32_t>(row[4 * x + 3]) << 24);
      // Without bitfields, the four bytes are returned unchanged, with the fourth byte taken as
      // alpha.
      if (h.compression != kBiBitfields) return v;
      // With no alpha mask, alpha is 0.
      uint32_t a = h.masks[3] ? MaskedChannel(v, h.masks[3]) : 0;
      return (a << 24) | (MaskedChannel(v, h.masks[0]) << 16) | (MaskedChannel(v, h.masks[1]) << 8) |
             MaskedChannel(v, h.masks[2]);
    }
  }
  // This is reached only for a bit count outside the switch, and rukDecodeBitmap rejects those
  // before decoding.
  Damaged();
}
}  // namespace

TRukDecodedPicture rukDecodeBitmap(TRukStream& stream) {
  int64_t start = stream.Position();
  TRukBoundedReader in(stream);
  TBitmapHeader h = ReadHeader(in, start);
  if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 16 && h.bitCount != 24 &&
      h.bitCount != 32)
    Damaged();
  std::vector<uint32_t> palette = ReadPalette(in, h, h.core);
  // dataOffset counts from the file's start. If it points back into the header or palette,
  // decoding starts at the current position instead.
  int64_t dataStart = start + h.dataOffset;
  if (dataStart < in.Position()) dataStart = in.Position();
  in.Skip(dataStart - in.Position());
  // Rows are padded to 4 bytes. Example: 10 pixels at 24 bits is (240 + 31) / 32 = 8 words, which
  // is 32 bytes.
  size_t rowBytes = ((static_cast<size_t>(h.width) * h.bitCount + 31) / 32) * 4;
  // Checks that all rows are present before allocating the picture.
  if (static_cast<uint64_t>(rowBytes) * h.height > static_cast<uint64_t>(in.Remaining())) throw ERukStreamReadError();

  TRukDecodedPicture picture;
  picture.Width = h.width;
  picture.Height = h.height;
  // Only 32-bit bitmaps are flagged as having an alpha channel.
  picture.HasAlphaChannel = h.bitCount == 32;
  picture.Pixels.resize(static_cast<size_t>(h.width) * h.height);
  std::vector<uint8_t> row(rowBytes);
  for (int32_t y = 0; y < h.height; ++y) {
    in.Read(row.data(), rowBytes);
    // Bottom-up files fill the picture from its last row upward.
    int32_t targetRow = h.topDown ? y : h.height - 1 - y;
    uint32_t* out = picture.Pixels.data() + static_cast<size_t>(targetRow) * h.width;
    for (int32_t x = 0; x < h.width; ++x) out[x] = DecodePixel(row.data(), x, h, palette);
  }
  return picture;
}
