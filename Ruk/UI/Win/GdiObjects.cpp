/*
 * Wraps an off-screen 32-bit DIB selected into a memory DC, and fills or frames rectangles with a
 * brush that lives only for the call.
 */
#include "Ruk/UI/Win/GdiObjects.h"

TRukMemoryCanvas::TRukMemoryCanvas(HDC reference, int width, int height)
    : dc_(CreateCompatibleDC(reference)), width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width_;
  // A negative height makes the DIB top-down, so row 0 is the top line.
  info.bmiHeader.biHeight = -height_;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  old_ = SelectObject(dc_, bitmap_);
  SetBkMode(dc_, TRANSPARENT);
}

TRukMemoryCanvas::~TRukMemoryCanvas() {
  // The original bitmap is selected back before the DIB is deleted, since a bitmap still selected
  // into a DC cannot be deleted.
  SelectObject(dc_, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void TRukMemoryCanvas::CopyTo(HDC target, int x, int y) const {
  BitBlt(target, x, y, width_, height_, dc_, 0, 0, SRCCOPY);
}

void rukFillRect(HDC dc, const RECT& rect, COLORREF color) {
  TRukSolidBrush brush(color);
  FillRect(dc, &rect, brush.Get());
}

void rukFrameRect(HDC dc, const RECT& rect, COLORREF color) {
  TRukSolidBrush brush(color);
  FrameRect(dc, &rect, brush.Get());
}
