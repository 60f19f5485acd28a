#include "Ruk/UI/Win/Controls/Button.h"

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "Ruk/UI/Win/ThemeColors.h"

TRukButton::TRukButton() {
  SetHasCaption(true);
  SetTabStop(true);
}

bool TRukButton::KeyDown(WPARAM key) {
  if (key != VK_SPACE && key != VK_RETURN) return false;
  PerformClick();
  return true;
}

void TRukButton::Paint(HDC dc) {
  const auto& colors = rukThemeColors();
  RECT r{0, 0, BoundsRect().Width(), BoundsRect().Height()};
  COLORREF face = !Enabled() ? colors.EditBackgroundDisabled
                  : Pressed() ? colors.ButtonPressed
                  : Hovered() ? colors.ButtonHover
                              : colors.ButtonFace;
  bool emphasised = Enabled() && (default_ || Focused());
  COLORREF border = emphasised ? colors.ButtonDefaultBorder : colors.ButtonBorder;
  TRukSolidBrush brush(face);
  TRukPen pen(border, emphasised ? Scale(1) + 1 : Scale(1));
  TRukSelection selectBrush(dc, brush.Get()), selectPen(dc, pen.Get());
  int radius = Scale(4);
  RoundRect(dc, r.left, r.top, r.right, r.bottom, radius, radius);
  TRukSelection font(dc, CurrentFont());
  SetTextColor(dc, Enabled() ? colors.Text : colors.TextDisabled);
  DrawTextW(dc, rukW(Caption()), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (Focused()) {
    RECT focus = r;
    InflateRect(&focus, -Scale(3), -Scale(3));
    DrawFocusRect(dc, &focus);
  }
}
