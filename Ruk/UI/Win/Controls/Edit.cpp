/*
 * Hosts a single-line system EDIT window inside a frame the control paints itself, and can reserve
 * a strip at the right end for a button that the control draws and hit-tests. PlaceInner sizes the
 * EDIT window to one text line, centred vertically and ending left of the button; it runs on
 * creation, resize, DPI change and button changes. Text is kept in text_ until the window exists;
 * after that, Text reads it from the window. Press and hover on the button are tracked in
 * buttonDown_ and buttonHovered_. A release over the button after a press on it raises
 * OnButtonClick.
 */
#include "Ruk/UI/Win/Controls/Edit.h"

#include <windowsx.h>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "Ruk/UI/Win/ThemeColors.h"

namespace {
// Child ID used to recognise the EDIT window's WM_COMMAND notifications.
constexpr int kInnerId = 1;
constexpr int kPadding = 5;
constexpr int kButtonInset = 2;
enum { kBorder, kBorderFocused, kContent, kContentDisabled, kText, kTextDisabled };
enum { kButtonText, kButtonTextHover, kButtonTextPressed, kButtonTextDisabled, kButtonTexture };
enum { kButtonNormal, kButtonHover, kButtonPressed, kButtonDisabled };
}  // namespace

TRukEdit::TRukEdit() {
  SetTabStop(true);
  // One repaint serves both styles: the control's frame, plus the EDIT window's background, which
  // is taken from the colour messages.
  auto repaint = [this] {
    Invalidate();
    if (inner_) InvalidateRect(inner_, nullptr, TRUE);
  };
  style_.OnChanged = repaint;
  buttonStyle_.OnChanged = repaint;
}

bool TRukEdit::CanFocus() const { return TabStop() && Enabled() && Showing(); }

std::u16string TRukEdit::Text() const {
  // Typing does not update text_, so once the window exists only the window holds the current
  // text.
  if (!inner_) return text_;
  int length = GetWindowTextLengthW(inner_);
  // The buffer has one extra character for the terminator, which resize then drops; for example, 5
  // characters use a 6-character buffer and return 5.
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  GetWindowTextW(inner_, reinterpret_cast<wchar_t*>(text.data()), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

void TRukEdit::SetText(const std::u16string& text) {
  // text_ is what HandleCreated gives a newly created EDIT window.
  text_ = text;
  if (inner_) SetWindowTextW(inner_, rukW(text_));
}

void TRukEdit::SetButtonCaption(const std::u16string& caption) {
  buttonCaption_ = caption;
  PlaceInner();
  Invalidate();
}

void TRukEdit::SetButtonWidth(int width) {
  buttonWidth_ = width;
  PlaceInner();
  Invalidate();
}

RECT TRukEdit::ButtonRect() const {
  RECT r{0, 0, BoundsRect().Width(), BoundsRect().Height()};
  // Without a button, a zero-width rectangle at the right edge: the EDIT window keeps the full
  // width and no point hits the button.
  if (buttonCaption_.empty()) return {r.right, 0, r.right, 0};
  // The width is scaled by DPI; for example, 28 becomes 42 at 144 DPI.
  return {r.right - Scale(buttonWidth_), 0, r.right, r.bottom};
}

bool TRukEdit::InnerFocused() const { return inner_ && GetFocus() == inner_; }

COLORREF TRukEdit::BorderColor() const {
  const auto& colors = rukThemeColors();
  return InnerFocused() ? rukStyleColor(style_, kBorderFocused, colors.BorderFocused)
                        : rukStyleColor(style_, kBorder, colors.Border);
}

COLORREF TRukEdit::ContentColor() const {
  const auto& colors = rukThemeColors();
  return Enabled() ? rukStyleColor(style_, kContent, colors.EditBackground)
                   : rukStyleColor(style_, kContentDisabled, colors.EditBackgroundDisabled);
}

COLORREF TRukEdit::TextColor() const {
  const auto& colors = rukThemeColors();
  return Enabled() ? rukStyleColor(style_, kText, colors.Text) : rukStyleColor(style_, kTextDisabled, colors.TextDisabled);
}

void TRukEdit::HandleCreated() {
  inner_ = CreateWindowExW(0, L"EDIT", rukW(text_), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 10, 10,
                           Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kInnerId)),
                           GetModuleHandleW(nullptr), nullptr);
  PlaceInner();
}

void TRukEdit::PlaceInner() {
  if (!inner_) return;
  // The font is set each time so that, after a DPI change, the EDIT window has it before the line
  // height is measured.
  SendMessageW(inner_, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
  HDC dc = GetDC(inner_);
  TEXTMETRICW tm{};
  {
    TRukSelection font(dc, CurrentFont());
    GetTextMetricsW(dc, &tm);
  }
  ReleaseDC(inner_, dc);
  int height = BoundsRect().Height(), lineHeight = tm.tmHeight;
  // For example, a height of 24 and a line of 16 give top 4; pad is 5 at 96 DPI.
  int pad = Scale(kPadding), top = (height - lineHeight) / 2;
  RECT button = ButtonRect();
  // With no button and a width of 200, the window is 190 wide, leaving pad on both sides.
  SetWindowPos(inner_, nullptr, pad, top, button.left - 2 * pad, lineHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT TRukEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      LRESULT r = TRukControl::WindowProc(message, wParam, lParam);
      PlaceInner();
      return r;
    }
    case WM_MOUSEMOVE: {
      RECT b = ButtonRect();
      bool over = PtInRect(&b, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
      // Repaints only when hover over the button changes; the message still goes on to the base
      // handler.
      if (over != buttonHovered_) {
        buttonHovered_ = over;
        Invalidate();
      }
      break;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kInnerId && HIWORD(wParam) == EN_CHANGE && OnChange) OnChange(*this);
      // BorderColor depends on the EDIT window's focus, so focus notifications repaint the frame.
      if (LOWORD(wParam) == kInnerId && (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == EN_KILLFOCUS))
        Invalidate();
      // Every WM_COMMAND stops here.
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, TextColor());
      SetBkColor(dc, ContentColor());
      // The brush matches the content colour, so the EDIT window's background blends into the
      // frame's interior.
      return reinterpret_cast<LRESULT>(brush_.Get(ContentColor()));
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
  // A press outside the button, including on the padding, puts the caret in the EDIT window.
  buttonDown_ = PtInRect(&b, POINT{x, y}) != FALSE;
  if (!buttonDown_ && inner_) ::SetFocus(inner_);
}

void TRukEdit::MouseUp(int x, int y) {
  RECT b = ButtonRect();
  // A click needs both the press and the release on the button.
  bool hit = buttonDown_ && PtInRect(&b, POINT{x, y});
  buttonDown_ = false;
  if (hit) ClickButton();
}

void TRukEdit::MouseLeave() { buttonHovered_ = false; }

void TRukEdit::ClickButton() {
  // A disabled control raises no button event.
  if (Enabled() && OnButtonClick) OnButtonClick(*this);
}

void TRukEdit::Paint(HDC dc) {
  RECT r{0, 0, BoundsRect().Width(), BoundsRect().Height()};
  rukFillRect(dc, r, ContentColor());
  rukFrameRect(dc, r, BorderColor());
  if (!buttonCaption_.empty()) PaintButton(dc);
}

void TRukEdit::PaintButton(HDC dc) {
  const auto& colors = rukThemeColors();
  RECT b = ButtonRect();
  InflateRect(&b, -Scale(kButtonInset), -Scale(kButtonInset));
  // The pressed look needs the control pressed, the press started on the button, and the pointer
  // still over it.
  bool pressed = Pressed() && buttonDown_ && buttonHovered_;
  int state = !Enabled() ? kButtonDisabled : pressed ? kButtonPressed : buttonHovered_ ? kButtonHover : kButtonNormal;
  // One-pixel separator just left of the button, inset from the top and bottom.
  RECT separator{b.left - Scale(kButtonInset), Scale(kButtonInset) + 1, b.left - Scale(kButtonInset) + 1,
                 BoundsRect().Height() - Scale(kButtonInset) - 1};
  rukFillRect(dc, separator, rukStyleColor(style_, kBorder, colors.Border));
  // Without a skin texture, the normal state draws no background and the other states get a flat
  // fill.
  if (!rukDrawStyleTexture(dc, buttonStyle_, kButtonTexture, Dpi(), b, state) && state != kButtonNormal)
    rukFillRect(dc, b, pressed ? colors.ButtonPressed : colors.ButtonHover);
  COLORREF text = state == kButtonDisabled ? rukStyleColor(buttonStyle_, kButtonTextDisabled, colors.TextDisabled)
                  : state == kButtonPressed ? rukStyleColor(buttonStyle_, kButtonTextPressed, colors.Text)
                  : state == kButtonHover   ? rukStyleColor(buttonStyle_, kButtonTextHover, colors.Text)
                                            : rukStyleColor(buttonStyle_, kButtonText, colors.Text);
  TRukSelection font(dc, CurrentFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  DrawTextW(dc, rukW(buttonCaption_), -1, &b, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}
