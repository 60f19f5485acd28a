#include "Ruk/UI/Win/Controls/Memo.h"

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/ThemeColors.h"

TRukMemo::TRukMemo() { SetTabStop(true); }

TRukMemo::~TRukMemo() {
  if (brush_) DeleteObject(brush_);
}

void TRukMemo::FillCreateParams(TCreateParams& params) {
  params.ClassName = L"EDIT";
  params.Style |= WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | WS_BORDER;
  if (readOnly_) params.Style |= ES_READONLY;
}

std::u16string TRukMemo::Text() {
  if (!HandleAllocated()) return Caption();
  int length = GetWindowTextLengthW(Handle());
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  GetWindowTextW(Handle(), rukW(text), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

bool TRukMemo::ReflectedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return false;
  const auto& colors = rukThemeColors();
  COLORREF back = Enabled() ? colors.EditBackground : colors.EditBackgroundDisabled;
  if (back != brushColor_) {
    if (brush_) DeleteObject(brush_);
    brush_ = CreateSolidBrush(back);
    brushColor_ = back;
  }
  HDC dc = reinterpret_cast<HDC>(wParam);
  SetTextColor(dc, Enabled() ? colors.Text : colors.TextDisabled);
  SetBkColor(dc, back);
  result = reinterpret_cast<LRESULT>(brush_);
  return true;
}
