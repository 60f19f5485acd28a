#pragma once
// What a control paints, read back pixel by pixel: the control prints its
// client area (WM_PRINTCLIENT) into a 32-bit bitmap.
#include <windows.h>

#include <cstdlib>

#include "Ruk/UI/Win/Control.h"
#include "Ruk/UI/Win/GdiObjects.h"

class TControlPixels {
 public:
  explicit TControlPixels(TRukControl& control)
      : width_(control.BoundsRect().Width()), height_(control.BoundsRect().Height()),
        canvas_(nullptr, width_, height_) {
    SendMessageW(control.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas_.Dc()), PRF_CLIENT);
    GdiFlush();
  }
  COLORREF At(int x, int y) const { return GetPixel(canvas_.Dc(), x, y); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_, height_;
  TRukMemoryCanvas canvas_;
};

// Largest channel difference between two colours.
inline int ColorDistance(COLORREF a, COLORREF b) {
  int most = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return most;
}

// The skins' colours are 0xAARRGGBB; GDI's are 0x00BBGGRR.
constexpr COLORREF FromArgb(uint32_t argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }
