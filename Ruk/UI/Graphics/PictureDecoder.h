#pragma once
// Plain pictures that a skin image can be read from: Windows bitmaps (decoded
// here, on every platform) and the platform's other image formats (PNG and the
// rest, Windows only).
#include <cstdint>
#include <vector>

#include "Ruk/Base/Streams.h"

struct TRukDecodedPicture {
  int32_t Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;  // top-down, 0xAARRGGBB
  bool HasAlphaChannel = false;  // 32 bits per pixel; fewer bits get the magenta key
  bool Premultiplied = false;
};

// Reads a "BM" bitmap from the stream's position. Raises ERukSkinImageException
// for damaged or unsupported bitmaps and read errors for short ones.
TRukDecodedPicture rukDecodeBitmap(TRukStream& stream);
// Other formats through the platform's imaging; false when it cannot read them.
bool rukDecodePlatformPicture(TRukStream& stream, TRukDecodedPicture& picture);
