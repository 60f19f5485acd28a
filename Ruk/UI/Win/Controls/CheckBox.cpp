#include "Ruk/UI/Win/Controls/CheckBox.h"

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "Ruk/UI/Win/ThemeColors.h"

TRukCheckBox::TRukCheckBox() {
  SetHasCaption(true);
  SetTabStop(true);
}

void TRukCheckBox::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  Invalidate();
}

void TRukCheckBox::Click() {
  Toggle();
  TRukControl::Click();
}

bool TRukCheckBox::KeyDown(WPARAM key) {
  if (key != VK_SPACE) return false;
  PerformClick();
  return true;
}

void TRukCheckBox::Paint(HDC dc) {
  const auto& colors = rukThemeColors();
  int size = Scale(13), height = BoundsRect().Height();
  RECT box{0, (height - size) / 2, size, (height - size) / 2 + size};
  COLORREF frame = !Enabled() ? colors.TextDisabled : (Hovered() || Focused()) ? colors.Accent : colors.Border;
  TRukSolidBrush fill(Enabled() ? colors.EditBackground : colors.EditBackgroundDisabled);
  TRukPen pen(frame, Scale(1));
  {
    TRukSelection b(dc, fill.Get()), p(dc, pen.Get());
    if (Round()) Ellipse(dc, box.left, box.top, box.right, box.bottom);
    else Rectangle(dc, box.left, box.top, box.right, box.bottom);
  }
  if (checked_) {
    COLORREF mark = Enabled() ? colors.Accent : colors.TextDisabled;
    RECT inner = box;
    InflateRect(&inner, -Scale(3), -Scale(3));
    TRukSolidBrush markBrush(mark);
    TRukPen markPen(mark, 1);
    TRukSelection b(dc, markBrush.Get()), p(dc, markPen.Get());
    if (Round()) {
      Ellipse(dc, inner.left, inner.top, inner.right, inner.bottom);
    } else {
      TRukPen tick(mark, Scale(2));
      TRukSelection t(dc, tick.Get());
      POINT points[3] = {{inner.left, (inner.top + inner.bottom) / 2},
                         {inner.left + (inner.right - inner.left) / 3, inner.bottom - Scale(1)},
                         {inner.right, inner.top}};
      Polyline(dc, points, 3);
    }
  }
  TRukSelection font(dc, CurrentFont());
  SetTextColor(dc, Enabled() ? (FontColor() != kRukNoColor ? FontColor() : colors.Text) : colors.TextDisabled);
  RECT text{size + Scale(6), 0, BoundsRect().Width(), height};
  DrawTextW(dc, rukW(Caption()), -1, &text, DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  if (Focused()) {
    RECT measured = text;
    DrawTextW(dc, rukW(Caption()), -1, &measured, DT_SINGLELINE | DT_CALCRECT);
    measured.top = text.top + (height - (measured.bottom - measured.top)) / 2 - 1;
    measured.bottom = measured.top + (measured.bottom - text.top) + 2;
    measured.left -= 2;
    measured.right += 2;
    DrawFocusRect(dc, &measured);
  }
}

void TRukRadioBox::SetChecked(bool checked) {
  if (checked && Parent()) {
    for (TRukControl* sibling : Parent()->Children())
      if (auto radio = dynamic_cast<TRukRadioBox*>(sibling); radio && radio != this) radio->TRukCheckBox::SetChecked(false);
  }
  TRukCheckBox::SetChecked(checked);
}
