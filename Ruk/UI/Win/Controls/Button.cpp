/*
 * Paints a push button from its state: a frame of the style's texture, or a plain rounded face
 * when that draws nothing, with the caption centred on top in a state colour. Space and Enter act
 * as a click, and style changes repaint the button.
 */
#include "Ruk/UI/Win/Controls/Button.h"

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Controls/SkinPainting.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "Ruk/UI/Win/ThemeColors.h"

namespace {
enum { kText, kTextHover, kTextPressed, kTextDisabled, kTexture };
enum { kNormal, kHover, kPressed, kDisabled, kFocused, kStatesPerLook };
}  // namespace

TRukButton::TRukButton() {
  SetHasCaption(true);
  SetTabStop(true);
  style_.OnChanged = [this] { Invalidate(); };
}

bool TRukButton::KeyDown(WPARAM key) {
  // Returns true for Space and Enter even when disabled, so the key is consumed though
  // PerformClick does nothing.
  if (key != VK_SPACE && key != VK_RETURN) return false;
  PerformClick();
  return true;
}

int TRukButton::FrameIndex() const {
  // The order is disabled, then pressed while hovered, then hovered, then focused. Default buttons
  // use the second set of five frames, so a hovered default button gives 5 + 1 = 6.
  int state = !Enabled() ? kDisabled : Pressed() && Hovered() ? kPressed : Hovered() ? kHover
              : Focused() ? kFocused : kNormal;
  return (default_ ? kStatesPerLook : 0) + state;
}

COLORREF TRukButton::TextColor() const {
  const auto& colors = rukThemeColors();
  if (!Enabled()) return rukStyleColor(style_, kTextDisabled, colors.TextDisabled);
  if (Pressed() && Hovered()) return rukStyleColor(style_, kTextPressed, colors.Text);
  if (Hovered()) return rukStyleColor(style_, kTextHover, colors.Text);
  return rukStyleColor(style_, kText, colors.Text);
}

void TRukButton::Paint(HDC dc) {
  RECT r{0, 0, BoundsRect().Width(), BoundsRect().Height()};
  // When rukDrawStyleTexture reports that nothing was drawn, the plain face is painted instead.
  if (!rukDrawStyleTexture(dc, style_, kTexture, Dpi(), r, FrameIndex())) PaintPlain(dc, r);
  TRukSelection font(dc, CurrentFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, TextColor());
  DrawTextW(dc, rukW(Caption()), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Without a skin: a rounded face in the theme's colours.
void TRukButton::PaintPlain(HDC dc, const RECT& r) {
  const auto& colors = rukThemeColors();
  COLORREF face = !Enabled() ? colors.EditBackgroundDisabled
                  : Pressed() ? colors.ButtonPressed
                  : Hovered() ? colors.ButtonHover
                              : colors.ButtonFace;
  bool emphasised = Enabled() && (default_ || Focused());
  COLORREF border = emphasised ? colors.ButtonDefaultBorder : colors.ButtonBorder;
  TRukSolidBrush brush(face);
  // Enabled buttons that are the default or focused get a border one pixel thicker.
  TRukPen pen(border, emphasised ? Scale(1) + 1 : Scale(1));
  TRukSelection selectBrush(dc, brush.Get()), selectPen(dc, pen.Get());
  int radius = Scale(4);
  RoundRect(dc, r.left, r.top, r.right, r.bottom, radius, radius);
  if (Focused()) {
    RECT focus = r;
    InflateRect(&focus, -Scale(3), -Scale(3));
    DrawFocusRect(dc, &focus);
  }
}
