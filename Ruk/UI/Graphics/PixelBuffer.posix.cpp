/*
 * Keeps the pixels in a heap array owned by the buffer, and Handle stays null.
 */
#include "Ruk/UI/Graphics/PixelBuffer.h"

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Graphics/SkinImageException.h"

TRukPixelBuffer::TRukPixelBuffer(int32_t width, int32_t height) : width_(width), height_(height) {
  // Both sides are capped at kRukMaxPictureSide, so Count() is at most 16384 × 16384 pixels.
  if (width <= 0 || height <= 0 || width > kRukMaxPictureSide || height > kRukMaxPictureSide)
    throw ERukSkinImageException(u"Cannot create image handle (" + rukIntToStr(width) + u" x " +
                                 rukIntToStr(height) + u")");
  owned_ = std::make_unique<uint32_t[]>(Count());
  bits_ = owned_.get();
}

TRukPixelBuffer::~TRukPixelBuffer() = default;
