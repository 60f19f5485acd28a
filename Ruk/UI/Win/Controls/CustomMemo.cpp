/*
 * Hosts a system text window, created from the subclass's class name and style, as a child of the
 * control. It subclasses that window through a window property that points back to the owner, and
 * keeps a skinned vertical scroll bar in step with its line scrolling. The bar moves the text
 * through ScrollToLine. The text window's messages reach InnerMessage, which passes them to the
 * original procedure and then updates the bar. The control paints only the frame and background;
 * the colour messages give the text window matching text and background colours. Line, scroll and
 * placement calls do nothing until HandleCreated has made the text window.
 */
#include "Ruk/UI/Win/Controls/CustomMemo.h"

#include <algorithm>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "Ruk/UI/Win/ThemeColors.h"

namespace {
enum { kBorder, kBorderFocused, kContent, kContentDisabled, kText, kTextDisabled };
constexpr int kFrameWidth = 1;
constexpr int kPadding = 2;
constexpr int kWheelLines = 3;
// Window property that lets the static InnerProc find the owning control.
constexpr wchar_t kOwnerProperty[] = L"TRukCustomMemo.Owner";
}  // namespace

TRukCustomMemo::TRukCustomMemo() : scrollBar_(Make<TRukScrollBar>(TRukScrollBarKind::Vertical)) {
  SetTabStop(true);
  style_.OnChanged = [this] { StyleChanged(); };
  scrollBar_.SetParent(this);
  // The bar keeps its design thickness and is aligned to the right edge, with margins that leave
  // the one-pixel frame visible.
  scrollBar_.SetBounds(0, 0, scrollBar_.DesignThickness(), 0);
  scrollBar_.SetAlign(TRukAlign::Right, {0, kFrameWidth, kFrameWidth, kFrameWidth});
  // A step of one because the bar's position counts lines, the same unit as
  // EM_GETFIRSTVISIBLELINE.
  scrollBar_.SetSmallChange(1);
  scrollBar_.OnScroll = [this](TRukScrollBar& bar) { ScrollToLine(bar.Position()); };
}

TRukCustomMemo::~TRukCustomMemo() {
  // Both fields are still set only if the text window has not yet had WM_NCDESTROY, which clears
  // them in InnerProc.
  if (inner_ && innerOriginal_) {
    SetWindowLongPtrW(inner_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(innerOriginal_));
    RemovePropW(inner_, kOwnerProperty);
  }
}

COLORREF TRukCustomMemo::BorderColor() const {
  const auto& colors = rukThemeColors();
  // Keyboard focus lives in the text window, not the control, so the focused border follows the
  // text window's focus.
  bool focused = inner_ && GetFocus() == inner_;
  return focused ? rukStyleColor(style_, kBorderFocused, colors.BorderFocused)
                 : rukStyleColor(style_, kBorder, colors.Border);
}

COLORREF TRukCustomMemo::ContentColor() const {
  const auto& colors = rukThemeColors();
  return Enabled() ? rukStyleColor(style_, kContent, colors.EditBackground)
                   : rukStyleColor(style_, kContentDisabled, colors.EditBackgroundDisabled);
}

COLORREF TRukCustomMemo::TextColor() const {
  const auto& colors = rukThemeColors();
  return Enabled() ? rukStyleColor(style_, kText, colors.Text) : rukStyleColor(style_, kTextDisabled, colors.TextDisabled);
}

void TRukCustomMemo::HandleCreated() {
  // The 10×10 size is only a starting size; PlaceInner gives the real bounds below.
  inner_ = CreateWindowExW(0, InnerClassName().c_str(), rukW(Caption()), WS_CHILD | WS_VISIBLE | InnerStyle(), 0, 0,
                           10, 10, Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!inner_) return;
  // The property is set before subclassing, so InnerProc finds the owner from the first message
  // on.
  SetPropW(inner_, kOwnerProperty, this);
  innerOriginal_ =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(inner_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InnerProc)));
  if (InnerTakesFont()) SendMessageW(inner_, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
  if (!Enabled()) EnableWindow(inner_, FALSE);
  PlaceInner();
  InnerCreated();
  // PlaceInner runs first so that the visible line count uses the final client height.
  UpdateScrollBar();
}

void TRukCustomMemo::PlaceInner() {
  if (!inner_) return;
  int pad = kFrameWidth + Scale(kPadding);
  // For example, at 96 DPI pad is 1 + 2 = 3; with the bar's left edge at 200, the text window
  // spans 3 to 198, a width of 195.
  int right = scrollBar_.BoundsRect().Left - Scale(kPadding);
  // std::max keeps the size at zero or above when the control is smaller than its padding.
  SetWindowPos(inner_, nullptr, pad, pad, std::max(0, right - pad), std::max(0, BoundsRect().Height() - 2 * pad),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

TRukCustomMemo::TLineState TRukCustomMemo::LineState() {
  TLineState state;
  if (!inner_) return state;
  state.Count = static_cast<int>(SendMessageW(inner_, EM_GETLINECOUNT, 0, 0));
  state.First = static_cast<int>(SendMessageW(inner_, EM_GETFIRSTVISIBLELINE, 0, 0));
  // The line height comes from the control's font metrics. Visible lines are the client height
  // divided by that height, at least 1; for example, 100 / 16 gives 6.
  HDC dc = GetDC(inner_);
  TEXTMETRICW tm{};
  {
    TRukSelection font(dc, CurrentFont());
    GetTextMetricsW(dc, &tm);
  }
  ReleaseDC(inner_, dc);
  RECT client;
  GetClientRect(inner_, &client);
  state.Visible = tm.tmHeight > 0 ? std::max<int>(1, client.bottom / tm.tmHeight) : 1;
  return state;
}

void TRukCustomMemo::UpdateScrollBar() {
  TLineState state = LineState();
  // The line count becomes the range, the lines that fit become the page, and the first visible
  // line becomes the position.
  scrollBar_.SetParams(state.Count, state.Visible, state.First);
}

void TRukCustomMemo::ScrollToLine(int line) {
  if (!inner_) return;
  int first = static_cast<int>(SendMessageW(inner_, EM_GETFIRSTVISIBLELINE, 0, 0));
  SendMessageW(inner_, EM_LINESCROLL, 0, line - first);
  UpdateScrollBar();
}

LRESULT CALLBACK TRukCustomMemo::InnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* owner = static_cast<TRukCustomMemo*>(GetPropW(window, kOwnerProperty));
  // Messages that arrive without the property get default handling.
  if (!owner) return DefWindowProcW(window, message, wParam, lParam);
  WNDPROC original = owner->innerOriginal_;
  // On WM_NCDESTROY the subclassing is undone and the owner's handles are cleared, so the
  // destructor and later calls do not touch a destroyed window.
  if (message == WM_NCDESTROY) {
    RemovePropW(window, kOwnerProperty);
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    owner->inner_ = nullptr;
    owner->innerOriginal_ = nullptr;
    return CallWindowProcW(original, window, message, wParam, lParam);
  }
  return rukGuarded([&] { return owner->InnerMessage(message, wParam, lParam); }, LRESULT{0});
}

// Messages that can move the text make the bar follow; the wheel scrolls
// by lines here, the same for every kind of text window.
LRESULT TRukCustomMemo::InnerMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEWHEEL) {
    // Integer division drops partial deltas: one 120-unit notch up moves 3 lines up, and smaller
    // deltas move nothing.
    int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
    ScrollToLine(scrollBar_.Position() - notches * kWheelLines);
    // The wheel never reaches the original procedure, so every kind of text window scrolls the
    // same way.
    return 0;
  }
  // The original procedure runs first, so the bar reads the state after the text has moved.
  LRESULT result = CallWindowProcW(innerOriginal_, inner_, message, wParam, lParam);
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_TIMER:
    case WM_VSCROLL:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_SIZE:
    case WM_SETTEXT:
    case EM_LINESCROLL:
    case EM_SCROLL:
    case EM_SCROLLCARET:
    case EM_REPLACESEL:
    case EM_SETSEL:
    case 0x0449:  // EM_STREAMIN
    case 0x04E1:  // EM_SETZOOM
    case 0x04DE:  // EM_SETSCROLLPOS
      if (inner_) UpdateScrollBar();
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Focus changes only alter the frame's border colour.
      Invalidate();
      break;
  }
  return result;
}

LRESULT TRukCustomMemo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      // The base handler runs first, so the new bounds are in place before the text window and bar
      // are laid out.
      LRESULT result = TRukControl::WindowProc(message, wParam, lParam);
      PlaceInner();
      UpdateScrollBar();
      return result;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      // Only the hosted text window gets the skin colours; other children fall through to the base
      // handler.
      if (reinterpret_cast<HWND>(lParam) == inner_) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, TextColor());
        SetBkColor(dc, ContentColor());
        return reinterpret_cast<LRESULT>(brush_.Get(ContentColor()));
      }
      break;
    case WM_NOTIFY:
      if (inner_ && reinterpret_cast<NMHDR*>(lParam)->hwndFrom == inner_) {
        LRESULT result = 0;
        if (InnerNotify(reinterpret_cast<NMHDR*>(lParam), result)) return result;
      }
      break;
    case WM_COMMAND:
      // The text window's WM_COMMAND notifications stop here and do not reach the base handler.
      if (inner_ && reinterpret_cast<HWND>(lParam) == inner_) return 0;
      break;
  }
  return TRukControl::WindowProc(message, wParam, lParam);
}

void TRukCustomMemo::Paint(HDC dc) {
  RECT r{0, 0, BoundsRect().Width(), BoundsRect().Height()};
  rukFillRect(dc, r, ContentColor());
  rukFrameRect(dc, r, BorderColor());
}

void TRukCustomMemo::FocusChanged(bool focused) {
  // Control focus is passed on to the text window, which holds the caret.
  if (focused && inner_) ::SetFocus(inner_);
  Invalidate();
}

void TRukCustomMemo::EnabledChanged() {
  if (inner_) EnableWindow(inner_, Enabled());
  StyleChanged();
}

void TRukCustomMemo::CaptionChanged() {
  if (inner_) SetWindowTextW(inner_, rukW(Caption()));
  Invalidate();
}

void TRukCustomMemo::DpiChanged() {
  // Redraw is TRUE here because the window is already visible; the line height changes with the
  // font, so the window is re-placed and the lines recounted.
  if (inner_ && InnerTakesFont()) SendMessageW(inner_, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), TRUE);
  PlaceInner();
  UpdateScrollBar();
}

void TRukCustomMemo::StyleChanged() {
  Invalidate();
  // TRUE erases the background, so it is painted again in the new colour through WM_CTLCOLOREDIT.
  if (inner_) InvalidateRect(inner_, nullptr, TRUE);
}
