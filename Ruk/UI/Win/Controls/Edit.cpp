#include "Ruk/UI/Win/Controls/Edit.h"

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "Ruk/UI/Win/ThemeColors.h"

namespace {
constexpr int kButtonWidth = 28;
constexpr int kInnerId = 1;
}  // namespace

TRukEdit::TRukEdit() { SetTabStop(true); }

TRukEdit::~TRukEdit() {
  if (brush_) DeleteObject(brush_);
}

bool TRukEdit::CanFocus() const { return TabStop() && Enabled() && Showing(); }

std::u16string TRukEdit::Text() const {
  if (!inner_) return text_;
  int length = GetWindowTextLengthW(inner_);
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  GetWindowTextW(inner_, reinterpret_cast<wchar_t*>(text.data()), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

void TRukEdit::SetText(const std::u16string& text) {
  text_ = text;
  if (inner_) SetWindowTextW(inner_, rukW(text_));
}

void TRukEdit::SetButtonCaption(const std::u16string& caption) {
  buttonCaption_ = caption;
  PlaceInner();
  Invalidate();
}

RECT TRukEdit::ButtonRect() const {
  RECT r{0, 0, BoundsRect().Width(), BoundsRect().Height()};
  if (buttonCaption_.empty()) return {r.right, 0, r.right, 0};
  return {r.right - Scale(kButtonWidth), 0, r.right, r.bottom};
}

void TRukEdit::HandleCreated() {
  inner_ = CreateWindowExW(0, L"EDIT", rukW(text_), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 10, 10,
                           Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kInnerId)),
                           GetModuleHandleW(nullptr), nullptr);
  PlaceInner();
}

void TRukEdit::PlaceInner() {
  if (!inner_) return;
  SendMessageW(inner_, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
  HDC dc = GetDC(inner_);
  TEXTMETRICW tm{};
  {
    TRukSelection font(dc, CurrentFont());
    GetTextMetricsW(dc, &tm);
  }
  ReleaseDC(inner_, dc);
  int height = BoundsRect().Height(), lineHeight = tm.tmHeight;
  int pad = Scale(5), top = (height - lineHeight) / 2;
  RECT button = ButtonRect();
  SetWindowPos(inner_, nullptr, pad, top, button.left - 2 * pad, lineHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

HBRUSH TRukEdit::BackgroundBrush() {
  const auto& colors = rukThemeColors();
  COLORREF back = Enabled() ? colors.EditBackground : colors.EditBackgroundDisabled;
  if (back != brushColor_) {
    if (brush_) DeleteObject(brush_);
    brush_ = CreateSolidBrush(back);
    brushColor_ = back;
  }
  return brush_;
}

LRESULT TRukEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      LRESULT r = TRukControl::WindowProc(message, wParam, lParam);
      PlaceInner();
      return r;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kInnerId && HIWORD(wParam) == EN_CHANGE && OnChange) OnChange(*this);
      if (LOWORD(wParam) == kInnerId && (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == EN_KILLFOCUS))
        Invalidate();
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      const auto& colors = rukThemeColors();
      HBRUSH brush = BackgroundBrush();
      SetTextColor(reinterpret_cast<HDC>(wParam), Enabled() ? colors.Text : colors.TextDisabled);
      SetBkColor(reinterpret_cast<HDC>(wParam), brushColor_);
      return reinterpret_cast<LRESULT>(brush);
    }
    case WM_ENABLE:
      if (inner_) EnableWindow(inner_, static_cast<BOOL>(wParam));
      break;
  }
  return TRukControl::WindowProc(message, wParam, lParam);
}

void TRukEdit::FocusChanged(bool focused) {
  if (focused && inner_) ::SetFocus(inner_);
  Invalidate();
}

void TRukEdit::MouseDown(int x, int y) {
  RECT b = ButtonRect();
  POINT p{x, y};
  buttonDown_ = PtInRect(&b, p);
  if (!buttonDown_ && inner_) ::SetFocus(inner_);
}

void TRukEdit::MouseUp(int x, int y) {
  RECT b = ButtonRect();
  POINT p{x, y};
  bool hit = buttonDown_ && PtInRect(&b, p);
  buttonDown_ = false;
  if (hit) ClickButton();
}

void TRukEdit::ClickButton() {
  if (Enabled() && OnButtonClick) OnButtonClick(*this);
}

void TRukEdit::Paint(HDC dc) {
  const auto& colors = rukThemeColors();
  RECT r{0, 0, BoundsRect().Width(), BoundsRect().Height()};
  FillRect(dc, &r, BackgroundBrush());
  bool focused = inner_ && GetFocus() == inner_;
  rukFrameRect(dc, r, focused ? colors.BorderFocused : colors.Border);
  if (buttonCaption_.empty()) return;
  RECT b = ButtonRect();
  InflateRect(&b, -Scale(2), -Scale(2));
  rukFillRect(dc, b, Pressed() && buttonDown_ ? colors.ButtonPressed : Hovered() ? colors.ButtonHover : colors.ButtonFace);
  TRukSelection font(dc, CurrentFont());
  SetTextColor(dc, Enabled() ? colors.Text : colors.TextDisabled);
  DrawTextW(dc, rukW(buttonCaption_), -1, &b, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
