#include "Ruk/UI/Win/Controls/CustomMemo.h"

#include "Ruk/UI/Win/GdiObjects.h"
#include "Ruk/UI/Win/ThemeColors.h"

namespace {
enum { kBorder, kBorderFocused, kContent, kContentDisabled, kText, kTextDisabled };
constexpr int kFrameWidth = 1;
}  // namespace

TRukCustomMemo::TRukCustomMemo() {
  SetTabStop(true);
  style_.OnChanged = [this] { StyleChanged(); };
}

COLORREF TRukCustomMemo::BorderColor() const {
  const auto& colors = rukThemeColors();
  return Focused() ? rukStyleColor(style_, kBorderFocused, colors.BorderFocused)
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

void TRukCustomMemo::StyleChanged() {
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

// The window was created before it was subclassed: measure its frame again.
void TRukCustomMemo::HandleCreated() {
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TRukCustomMemo::PaintFrame() {
  HWND window = Handle();
  HDC dc = GetWindowDC(window);
  RECT r;
  GetWindowRect(window, &r);
  OffsetRect(&r, -r.left, -r.top);
  rukFrameRect(dc, r, BorderColor());
  ReleaseDC(window, dc);
}

LRESULT TRukCustomMemo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCALCSIZE: {
      // The frame first, then the system places its scroll bars inside it.
      auto* rect = reinterpret_cast<RECT*>(lParam);
      InflateRect(rect, -kFrameWidth, -kFrameWidth);
      return TRukControl::WindowProc(message, wParam, lParam);
    }
    case WM_NCPAINT: {
      LRESULT result = TRukControl::WindowProc(message, wParam, lParam);
      PaintFrame();
      return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: {
      LRESULT result = TRukControl::WindowProc(message, wParam, lParam);
      RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
      return result;
    }
  }
  return TRukControl::WindowProc(message, wParam, lParam);
}
