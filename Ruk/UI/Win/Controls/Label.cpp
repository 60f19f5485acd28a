/*
 * Draws the caption with DrawTextW over its parent's background. Painting and measuring use the
 * same flags, so TextHeight matches what Paint shows. The text colour comes from the font colour
 * or from the label style.
 */
#include "Ruk/UI/Win/Controls/Label.h"

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Controls/SkinPainting.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "Ruk/UI/Win/ThemeColors.h"

namespace {
enum { kText = 5, kTextDisabled = 6 };
}  // namespace

TRukLabel::TRukLabel() : TRukLabel(TRukStyles::Label) {}

TRukLabel::TRukLabel(const std::vector<TRukStyleSlotDefinition>& style) : style_(std::make_unique<TRukStyle>(style)) {
  SetHasCaption(true);
  // Without a colour of its own a label shows whatever its parent paints
  // beneath it, a picture or a gradient as much as a plain fill.
  SetParentBackground(true);
  style_->OnChanged = [this] { Invalidate(); };
}

UINT TRukLabel::DrawFlags() const {
  // Without wrapping, the text stays on one line and ends in an ellipsis when it is too wide.
  UINT flags = wordWrap_ ? DT_WORDBREAK : (DT_SINGLELINE | DT_END_ELLIPSIS);
  // DT_VCENTER has effect only with DT_SINGLELINE, so it is added only when not wrapping.
  if (!wordWrap_ && verticalCenter_) flags |= DT_VCENTER;
  if (align_ == TRukTextAlign::Center) flags |= DT_CENTER;
  if (align_ == TRukTextAlign::Right) flags |= DT_RIGHT;
  return flags;
}

int TRukLabel::TextHeight() {
  // A screen DC is enough for measuring, so no window handle is needed.
  HDC dc = GetDC(nullptr);
  TRukSelection font(dc, CurrentFont());
  RECT r{0, 0, BoundsRect().Width(), 0};
  // DT_CALCRECT draws nothing and sets r.bottom to the height the caption needs at this width.
  DrawTextW(dc, rukW(Caption()), -1, &r, DrawFlags() | DT_CALCRECT);
  ReleaseDC(nullptr, dc);
  return r.bottom;
}

COLORREF TRukLabel::TextColor() const {
  const auto& colors = rukThemeColors();
  // A disabled label ignores the font colour.
  if (!Enabled()) return rukStyleColor(*style_, kTextDisabled, colors.TextDisabled);
  return FontColor() != kRukNoColor ? FontColor() : rukStyleColor(*style_, kText, colors.Text);
}

void TRukLabel::Paint(HDC dc) {
  TRukSelection font(dc, CurrentFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, TextColor());
  RECT r{0, 0, BoundsRect().Width(), BoundsRect().Height()};
  DrawTextW(dc, rukW(Caption()), -1, &r, DrawFlags());
}
