/*
 * Turns a style's colour and texture slots into GDI terms; each texture helper goes through
 * rukStyleTexture, which maps an empty image to null so callers can draw plain instead. A cached
 * solid brush serves colour answers.
 */
#include "Ruk/UI/Win/Controls/SkinPainting.h"

COLORREF rukStyleColor(const TRukStyle& style, int slot, COLORREF fallback) {
  uint32_t argb = style.Color(slot);
  // Zero alpha means no colour; otherwise alpha is dropped: 0xFF336699 becomes RGB(0x33, 0x66,
  // 0x99).
  if ((argb >> 24) == 0) return fallback;
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

TRukSkinImage* rukStyleTexture(const TRukStyle& style, int slot, int dpi) {
  TRukSkinImage& image = style.Texture(slot, dpi);
  return image.Empty() ? nullptr : &image;
}

bool rukDrawStyleTexture(HDC dc, const TRukStyle& style, int slot, int dpi, const RECT& rect, int frame) {
  TRukSkinImage* image = rukStyleTexture(style, slot, dpi);
  if (!image) return false;
  image->Draw(dc, TRukRect{rect.left, rect.top, rect.right, rect.bottom}, frame);
  return true;
}

SIZE rukStyleTextureFrameSize(const TRukStyle& style, int slot, int dpi) {
  TRukSkinImage* image = rukStyleTexture(style, slot, dpi);
  if (!image) return {0, 0};
  // Frame 0 gives the size used for every frame.
  TRukRect frame = image->GetFrameRect(0);
  return {frame.Width(), frame.Height()};
}

TRukCachedBrush::~TRukCachedBrush() {
  if (brush_) DeleteObject(brush_);
}

HBRUSH TRukCachedBrush::Get(COLORREF color) {
  // The brush is owned here. A new colour deletes the old handle before creating its replacement,
  // so a handle is only good until Get receives another colour.
  if (brush_ && color == color_) return brush_;
  if (brush_) DeleteObject(brush_);
  brush_ = CreateSolidBrush(color);
  color_ = color;
  return brush_;
}
