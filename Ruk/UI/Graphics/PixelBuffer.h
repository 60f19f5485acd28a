#pragma once
// A top-down 32-bit pixel block (blue, green, red, alpha). On Windows it is a
// DIB section, so that it can be selected into a device context for drawing.
#include <cstddef>
#include <cstdint>
#include <memory>

class TRukPixelBuffer {
 public:
  // Raises ERukSkinImageException "Cannot create image handle (%d x %d)".
  TRukPixelBuffer(int32_t width, int32_t height);
  ~TRukPixelBuffer();
  TRukPixelBuffer(const TRukPixelBuffer&) = delete;
  TRukPixelBuffer& operator=(const TRukPixelBuffer&) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  size_t Count() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_); }
  uint32_t* Bits() { return bits_; }
  const uint32_t* Bits() const { return bits_; }
  // The platform's bitmap handle (HBITMAP on Windows, null elsewhere).
  void* Handle() const { return handle_; }

 private:
  int32_t width_, height_;
  uint32_t* bits_ = nullptr;
  void* handle_ = nullptr;
  std::unique_ptr<uint32_t[]> owned_;
};

// Largest side of a picture the library accepts; larger sizes in a stream are
// damage, not pictures.
constexpr int32_t kRukMaxPictureSide = 16384;
