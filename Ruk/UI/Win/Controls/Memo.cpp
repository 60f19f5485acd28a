#include "Ruk/UI/Win/Controls/Memo.h"

#include "Ruk/Base/Strings.h"

void TRukMemo::FillCreateParams(TCreateParams& params) {
  params.ClassName = L"EDIT";
  params.Style |= WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL;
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

bool TRukMemo::ReflectedMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return false;
  HDC dc = reinterpret_cast<HDC>(wParam);
  SetTextColor(dc, TextColor());
  SetBkColor(dc, ContentColor());
  result = reinterpret_cast<LRESULT>(ContentBrush());
  return true;
}
