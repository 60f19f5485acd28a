/*
 * Draws a check box or radio button as a frame of the skin's texture, or as a plain box in theme
 * colours when the skin has none, with the caption to its right, and keeps the checked flag. A
 * click or the space key goes through Click, which calls the virtual Toggle before the base click
 * handling. The check box therefore flips its state, while the radio button only turns on.
 * TRukRadioBox overrides SetChecked to clear the other radio buttons of its parent; it calls the
 * base setter on them directly, so they do not in turn clear their own siblings.
 */
#include "Ruk/UI/Win/Controls/CheckBox.h"

#include <algorithm>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Controls/SkinPainting.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "Ruk/UI/Win/ThemeColors.h"

namespace {
enum { kTexture };
// kStatesPerMark is both the number of states and the offset of the checked frames, so a state
// added here shifts every checked frame index.
enum { kNormal, kHover, kPressed, kDisabled, kStatesPerMark };
// Box side at 96 DPI, used when the skin gives no texture size.
constexpr int kPlainBoxSize = 13;
constexpr int kCaptionGap = 6;
}  // namespace

TRukCheckBox::TRukCheckBox() : TRukCheckBox(TRukStyles::CheckBox) {}

TRukCheckBox::TRukCheckBox(const std::vector<TRukStyleSlotDefinition>& style)
    : style_(std::make_unique<TRukStyle>(style)) {
  SetHasCaption(true);
  SetTabStop(true);
  style_->OnChanged = [this] { Invalidate(); };
}

void TRukCheckBox::SetChecked(bool checked) {
  // Returning early on an unchanged value skips a needless repaint.
  if (checked_ == checked) return;
  checked_ = checked;
  Invalidate();
}

void TRukCheckBox::Click() {
  // Toggle runs before the base Click, so click handlers already see the new state.
  Toggle();
  TRukControl::Click();
}

bool TRukCheckBox::KeyDown(WPARAM key) {
  // Only space is taken; returning false leaves every other key to other handling.
  if (key != VK_SPACE) return false;
  PerformClick();
  return true;
}

int TRukCheckBox::FrameIndex() const {
  // Disabled wins over all other states. Pressed shows only while the pointer is still over the
  // control. For example, a checked, hovered box gives 4 + 1 = 5.
  int state = !Enabled() ? kDisabled : Pressed() && Hovered() ? kPressed : Hovered() ? kHover : kNormal;
  return (checked_ ? kStatesPerMark : 0) + state;
}

void TRukCheckBox::Paint(HDC dc) {
  int height = BoundsRect().Height();
  SIZE size = rukStyleTextureFrameSize(*style_, kTexture, Dpi());
  if (size.cx == 0) size = {Scale(kPlainBoxSize), Scale(kPlainBoxSize)};
  // Centres the box vertically; for example, a height of 21 and a box of 13 give top 4 and bottom
  // 17.
  RECT box{0, (height - size.cy) / 2, size.cx, (height - size.cy) / 2 + size.cy};
  if (!rukDrawStyleTexture(dc, *style_, kTexture, Dpi(), box, FrameIndex())) PaintPlainBox(dc, box);
  PaintCaption(dc, size.cx + Scale(kCaptionGap));
}

void TRukCheckBox::PaintCaption(HDC dc, int left) {
  const auto& colors = rukThemeColors();
  int height = BoundsRect().Height();
  TRukSelection font(dc, CurrentFont());
  SetBkMode(dc, TRANSPARENT);
  // The disabled colour wins, then an explicit font colour, then the theme's text colour.
  SetTextColor(dc, Enabled() ? (FontColor() != kRukNoColor ? FontColor() : colors.Text) : colors.TextDisabled);
  RECT text{left, 0, BoundsRect().Width(), height};
  DrawTextW(dc, rukW(Caption()), -1, &text, DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  if (!Focused()) return;
  RECT measured = text;
  // DT_CALCRECT measures without drawing and changes only the right and bottom edges.
  DrawTextW(dc, rukW(Caption()), -1, &measured, DT_SINGLELINE | DT_CALCRECT);
  // The focus rectangle is the text height plus 2, starting one pixel above the centred text; for
  // example, a height of 21 and text 15 high give top 2 and bottom 19.
  measured.top = text.top + (height - (measured.bottom - measured.top)) / 2 - 1;
  measured.bottom = measured.top + (measured.bottom - text.top) + 2;
  measured.left -= 2;
  // Widens the rectangle by 2 on each side, but its right edge never passes the caption area.
  measured.right = std::min<LONG>(measured.right + 2, text.right);
  DrawFocusRect(dc, &measured);
}

// Without a skin: a square or circle in the theme's colours.
void TRukCheckBox::PaintPlainBox(HDC dc, const RECT& box) {
  const auto& colors = rukThemeColors();
  // The frame uses the accent colour while hovered or focused, and the disabled colour overrides
  // both.
  COLORREF frame = !Enabled() ? colors.TextDisabled : (Hovered() || Focused()) ? colors.Accent : colors.Border;
  TRukSolidBrush fill(Enabled() ? colors.EditBackground : colors.EditBackgroundDisabled);
  TRukPen pen(frame, Scale(1));
  {
    TRukSelection b(dc, fill.Get()), p(dc, pen.Get());
    if (Round()) Ellipse(dc, box.left, box.top, box.right, box.bottom);
    else Rectangle(dc, box.left, box.top, box.right, box.bottom);
  }
  if (!checked_) return;
  COLORREF mark = Enabled() ? colors.Accent : colors.TextDisabled;
  RECT inner = box;
  // The mark sits 3 scaled pixels inside the box.
  InflateRect(&inner, -Scale(3), -Scale(3));
  TRukSolidBrush markBrush(mark);
  // The radio dot is filled, so a 1-pixel pen is enough; the check stroke is 2 scaled pixels wide.
  TRukPen markPen(mark, Round() ? 1 : Scale(2));
  TRukSelection b(dc, markBrush.Get()), p(dc, markPen.Get());
  if (Round()) {
    Ellipse(dc, inner.left, inner.top, inner.right, inner.bottom);
    return;
  }
  // Tick from mid-left, down to a third of the width, then up to top-right; for box {0,4,13,17}
  // the points are (3,10), (5,13) and (10,7).
  POINT points[3] = {{inner.left, (inner.top + inner.bottom) / 2},
                     {inner.left + (inner.right - inner.left) / 3, inner.bottom - Scale(1)},
                     {inner.right, inner.top}};
  Polyline(dc, points, 3);
}

TRukRadioBox::TRukRadioBox() : TRukCheckBox(TRukStyles::RadioButton) {}

void TRukRadioBox::SetChecked(bool checked) {
  // Only checking affects siblings; unchecking a radio button leaves the others as they are.
  if (checked && Parent()) {
    for (TRukControl* sibling : Parent()->Children())
      if (auto radio = dynamic_cast<TRukRadioBox*>(sibling); radio && radio != this) radio->TRukCheckBox::SetChecked(false);
  }
  TRukCheckBox::SetChecked(checked);
}
