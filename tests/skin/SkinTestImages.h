/*
 * Builds small skin images pixel by pixel and moves images through memory streams. TBytes
 * assembles hand-made little-endian byte streams for loaders.
 */
#pragma once
// Small pictures for the skin tests, built pixel by pixel.
#include <cstdint>
#include <functional>
#include <vector>

#include "Ruk/Base/Streams.h"
#include "Ruk/UI/Graphics/SkinImage.h"

inline void FillImage(TRukSkinImage& image, int32_t width, int32_t height,
                      const std::function<uint32_t(int32_t, int32_t)>& pixel) {
  // Sizing comes first so that PixelsForWrite covers width * height pixels, filled row by row.
  image.SetSize(width, height);
  uint32_t* bits = image.PixelsForWrite();
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) bits[y * width + x] = pixel(x, y);
}

inline std::vector<uint8_t> SavedBytes(TRukSkinImage& image) {
  TRukMemoryStream stream;
  image.SaveToStream(stream);
  return stream.Bytes();
}

// Little-endian byte building for hand-made streams.
struct TBytes {
  std::vector<uint8_t> data;
  TBytes& Text(const char* text) {
    while (*text) data.push_back(static_cast<uint8_t>(*text++));
    return *this;
  }
  TBytes& U8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  TBytes& U16(uint16_t v) { return U8(static_cast<uint8_t>(v)).U8(static_cast<uint8_t>(v >> 8)); }
  // The low 16 bits are written first, so 0x11223344 becomes 44 33 22 11.
  TBytes& U32(uint32_t v) { return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16)); }
  TBytes& Append(const std::vector<uint8_t>& bytes) {
    data.insert(data.end(), bytes.begin(), bytes.end());
    return *this;
  }
  // A chunk with its size taken from the payload.
  TBytes& Chunk(const char* tag, const TBytes& payload) {
    // The tag comes first, then the payload size as a little-endian 32-bit value, then the
    // payload; the size counts only the payload.
    return Text(tag).U32(static_cast<uint32_t>(payload.data.size())).Append(payload.data);
  }
};

inline void LoadBytes(TRukSkinImage& image, const std::vector<uint8_t>& bytes) {
  TRukMemoryStream stream(bytes);
  image.LoadFromStream(stream);
}
