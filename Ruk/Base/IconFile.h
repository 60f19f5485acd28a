#pragma once
// The directory of an icon file (the ".ico" layout): a 6-byte header, then
// one 16-byte entry per image with its size and offset in the file. Nothing
// in it is trusted: an entry whose image lies outside the bytes makes the
// whole file unreadable.
#include <cstddef>
#include <cstdint>
#include <vector>

struct TRukIconImage {
  size_t Offset = 0;
  size_t Size = 0;
  int Width = 0;  // 0 in the file means 256
  int Height = 0;
  int BitCount = 0;
};

// Empty when the bytes are no icon file.
std::vector<TRukIconImage> rukReadIconDirectory(const uint8_t* bytes, size_t size);
// The image nearest to `wantedSize` pixels, the one with more colours among
// equally near ones. `images` must not be empty.
const TRukIconImage& rukChooseIconImage(const std::vector<TRukIconImage>& images, int wantedSize);
