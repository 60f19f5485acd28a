/*
 * A label that opens its address when clicked, shows the hand cursor over its client area while an
 * address is set, and with AutoSize sets its design height to one line of its font.
 */
#include "Ruk/UI/Win/Controls/LinkLabel.h"

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Shell.h"
#include "Ruk/UI/Win/GdiObjects.h"

namespace {
struct TScreenDC {
  // Holds the screen DC for the length of one measurement and releases it on destruction; copying
  // is deleted so the DC is released only once.
  HDC Handle = GetDC(nullptr);
  TScreenDC() = default;
  TScreenDC(const TScreenDC&) = delete;
  TScreenDC& operator=(const TScreenDC&) = delete;
  ~TScreenDC() { ReleaseDC(nullptr, Handle); }
};
}  // namespace

void TRukLinkLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  FitHeight();
}

void TRukLinkLabel::Click() {
  TRukLabel::Click();
  // The base click handling runs first, even when no address is set.
  if (url_.empty()) return;
  if (OnLinkExecute && OnLinkExecute(url_)) return;
  rukShellOpenURL(url_);
}

LRESULT TRukLinkLabel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Only the client area shows the hand, and only while an address is set; every other case keeps
  // the base's cursor.
  if (message == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT && !url_.empty()) {
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
  }
  return TRukLabel::WindowProc(message, wParam, lParam);
}

void TRukLinkLabel::CaptionChanged() {
  FitHeight();
  TRukLabel::CaptionChanged();
}

// Design bounds are at 96 DPI, so the line is measured in the font at 96 DPI.
void TRukLinkLabel::FitHeight() {
  if (!autoSize_) return;
  TScreenDC dc;
  TRukSelection font(dc.Handle, rukFont(Font(), 96));
  RECT r{0, 0, 0, 0};
  // An empty caption is measured with a sample, so the height stays one line of the font instead
  // of zero.
  const std::u16string sample = Caption().empty() ? u"Ag" : Caption();
  DrawTextW(dc.Handle, rukW(sample), -1, &r, DT_SINGLELINE | DT_CALCRECT);
  const int height = r.bottom - r.top;
  const TRukRect& design = DesignBounds();
  // Bounds change only when the height differs, and left, top and width are kept.
  if (height != design.Height()) SetBounds(design.Left, design.Top, design.Width(), height);
}
