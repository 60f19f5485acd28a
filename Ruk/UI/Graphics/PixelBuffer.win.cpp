/*
 * Allocates the pixels as a top-down 32-bit DIB section. The pixel memory belongs to the bitmap
 * handle, and the destructor frees it with DeleteObject.
 */
#include "Ruk/UI/Graphics/PixelBuffer.h"

#include <windows.h>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Graphics/SkinImageException.h"

TRukPixelBuffer::TRukPixelBuffer(int32_t width, int32_t height) : width_(width), height_(height) {
  // The exception is built only when it is thrown, from the requested sizes.
  auto fail = [&] {
    return ERukSkinImageException(u"Cannot create image handle (" + rukIntToStr(width) + u" x " +
                                  rukIntToStr(height) + u")");
  };
  if (width <= 0 || height <= 0 || width > kRukMaxPictureSide || height > kRukMaxPictureSide) throw fail();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes row 0 the top row, matching the buffer's top-down layout.
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // If a handle was created without pixel memory, it is deleted before throwing, so no handle is
  // left behind.
  if (!bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    throw fail();
  }
  handle_ = bitmap;
  bits_ = static_cast<uint32_t*>(bits);
}

TRukPixelBuffer::~TRukPixelBuffer() {
  if (handle_) DeleteObject(static_cast<HBITMAP>(handle_));
}
