/*
 * Paints a validation label: an icon frame from the skin's icon texture, or a plain coloured disc,
 * then the word-wrapped caption to its right. With AutoSize, caption, size, font and DPI changes
 * all lead to AdjustHeight. It measures the text at the current width and writes the result back
 * as a design-unit height through SetBounds.
 */
#include "Ruk/UI/Win/Controls/ValidationLabel.h"

#include <algorithm>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Controls/SkinPainting.h"
#include "Ruk/UI/Win/Dpi.h"
#include "Ruk/UI/Win/GdiObjects.h"

namespace {
// Texture slot of the label icons; the frame index is the icon's enum value.
enum { kIcons = 7 };
// Design pixels, scaled to the DPI.
constexpr int kPlainIconSize = 16;
constexpr int kIconGap = 6;
// Plain stand-ins for the skin's icons, in icon order.
constexpr COLORREF kPlainIconColors[] = {RGB(44, 124, 209), RGB(242, 183, 5), RGB(216, 59, 59), RGB(58, 157, 75)};
}  // namespace

TRukValidationLabel::TRukValidationLabel() : TRukLabel(TRukStyles::ValidationLabel) { SetWordWrap(true); }

void TRukValidationLabel::SetIcon(TRukValidationIcon icon) {
  icon_ = icon;
  Invalidate();
}

void TRukValidationLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustHeight();
}

SIZE TRukValidationLabel::IconSize() const {
  // const_cast because Style() is not const; a zero width means the skin has no icon texture.
  SIZE size = rukStyleTextureFrameSize(const_cast<TRukValidationLabel*>(this)->Style(), kIcons, Dpi());
  if (size.cx == 0) size = {Scale(kPlainIconSize), Scale(kPlainIconSize)};
  return size;
}

RECT TRukValidationLabel::TextRect(int width) const {
  // Text begins after the icon and the gap; the zero height is for DT_CALCRECT to fill in.
  return {IconSize().cx + Scale(kIconGap), 0, width, 0};
}

int TRukValidationLabel::NeededHeight() {
  HDC dc = GetDC(nullptr);
  RECT r = TextRect(BoundsRect().Width());
  {
    TRukSelection font(dc, CurrentFont());
    // The font selection ends before the screen DC is released.
    DrawTextW(dc, rukW(Caption()), -1, &r, DT_WORDBREAK | DT_CALCRECT);
  }
  ReleaseDC(nullptr, dc);
  // Never shorter than the icon.
  return std::max<int>(r.bottom, IconSize().cy);
}

// Heights are designed at 96 DPI: the needed pixels are turned back into
// design units, rounded up so the text is never cut.
void TRukValidationLabel::AdjustHeight() {
  // adjusting_ stops the re-entry that SetBounds causes through WM_SIZE; a zero width cannot be
  // measured.
  if (!autoSize_ || adjusting_ || BoundsRect().Width() <= 0) return;
  int dpi = Dpi();
  // Rounds up: 31 pixels at 144 DPI gives (2976 + 143) / 144 = 21, which scales back to 32 pixels,
  // enough for 31.
  int design = (NeededHeight() * kRukDesignDpi + dpi - 1) / dpi;
  const TRukRect& bounds = DesignBounds();
  if (design == bounds.Height()) return;
  adjusting_ = true;
  SetBounds(bounds.Left, bounds.Top, bounds.Width(), design);
  adjusting_ = false;
}

void TRukValidationLabel::CaptionChanged() {
  TRukLabel::CaptionChanged();
  AdjustHeight();
}

LRESULT TRukValidationLabel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = TRukLabel::WindowProc(message, wParam, lParam);
  // Measured after the base class has applied the new size or font.
  if (message == WM_SIZE || message == WM_SETFONT) AdjustHeight();
  return result;
}

void TRukValidationLabel::Paint(HDC dc) {
  SIZE icon = IconSize();
  RECT iconRect{0, 0, icon.cx, icon.cy};
  // The icon's value picks the frame.
  if (!rukDrawStyleTexture(dc, Style(), kIcons, Dpi(), iconRect, static_cast<int>(icon_))) PaintPlainIcon(dc, iconRect);
  TRukSelection font(dc, CurrentFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, TextColor());
  RECT text = TextRect(BoundsRect().Width());
  // Text is limited to the control's height, with an ellipsis when it is cut.
  text.bottom = BoundsRect().Height();
  DrawTextW(dc, rukW(Caption()), -1, &text, DT_WORDBREAK | DT_END_ELLIPSIS);
}

void TRukValidationLabel::PaintPlainIcon(HDC dc, const RECT& r) {
  TRukSolidBrush brush(kPlainIconColors[static_cast<int>(icon_)]);
  TRukSelection b(dc, brush.Get()), p(dc, GetStockObject(NULL_PEN));
  // One pixel wider and taller because GDI fills leave out the right and bottom edges.
  Ellipse(dc, r.left, r.top, r.right + 1, r.bottom + 1);
}
