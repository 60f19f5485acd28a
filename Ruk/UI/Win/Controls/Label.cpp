#include "Ruk/UI/Win/Controls/Label.h"

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "Ruk/UI/Win/ThemeColors.h"

TRukLabel::TRukLabel() { SetHasCaption(true); }

UINT TRukLabel::DrawFlags() const {
  UINT flags = wordWrap_ ? DT_WORDBREAK : (DT_SINGLELINE | DT_END_ELLIPSIS);
  if (!wordWrap_ && verticalCenter_) flags |= DT_VCENTER;
  if (align_ == TRukTextAlign::Center) flags |= DT_CENTER;
  if (align_ == TRukTextAlign::Right) flags |= DT_RIGHT;
  return flags;
}

int TRukLabel::TextHeight() {
  HDC dc = GetDC(nullptr);
  TRukSelection font(dc, CurrentFont());
  RECT r{0, 0, BoundsRect().Width(), 0};
  DrawTextW(dc, rukW(Caption()), -1, &r, DrawFlags() | DT_CALCRECT);
  ReleaseDC(nullptr, dc);
  return r.bottom;
}

void TRukLabel::Paint(HDC dc) {
  TRukSelection font(dc, CurrentFont());
  const auto& colors = rukThemeColors();
  COLORREF text = !Enabled() ? colors.TextDisabled : FontColor() != kRukNoColor ? FontColor() : colors.Text;
  SetTextColor(dc, text);
  RECT r{0, 0, BoundsRect().Width(), BoundsRect().Height()};
  DrawTextW(dc, rukW(Caption()), -1, &r, DrawFlags());
}
