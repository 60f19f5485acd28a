#pragma once
// A control's style on a device context: its colours as COLORREF and its
// textures drawn frame by frame at the control's DPI. Where the skin has no
// value (a program that carries no skin), the caller's plain theme colour or
// plain drawing stands in.
#include <windows.h>

#include "Ruk/UI/Skins/Style.h"

// The slot's colour, or `fallback` when the skin gives none ("claNull").
COLORREF rukStyleColor(const TRukStyle& style, int slot, COLORREF fallback);
// The slot's texture for the DPI, or null when the skin has none.
TRukSkinImage* rukStyleTexture(const TRukStyle& style, int slot, int dpi);
// Draws one frame of the slot's texture into rect; false when there is none.
bool rukDrawStyleTexture(HDC dc, const TRukStyle& style, int slot, int dpi, const RECT& rect, int frame);
// The size of one frame of the slot's texture at the DPI; 0 x 0 without one.
SIZE rukStyleTextureFrameSize(const TRukStyle& style, int slot, int dpi);

// A solid brush of the last colour asked for, for WM_CTLCOLOR* answers.
class TRukCachedBrush {
 public:
  TRukCachedBrush() = default;
  ~TRukCachedBrush();
  TRukCachedBrush(const TRukCachedBrush&) = delete;
  TRukCachedBrush& operator=(const TRukCachedBrush&) = delete;
  HBRUSH Get(COLORREF color);

 private:
  HBRUSH brush_ = nullptr;
  COLORREF color_ = CLR_INVALID;
};
