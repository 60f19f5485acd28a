/*
 * Chooses the EDIT window's styles and reads its text, using the caption when the inner window
 * does not exist yet.
 */
#include "Ruk/UI/Win/Controls/Memo.h"

#include "Ruk/Base/Strings.h"

DWORD TRukMemo::InnerStyle() const {
  DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL;
  return readOnly_ ? style | ES_READONLY : style;
}

std::u16string TRukMemo::Text() {
  HWND inner = InnerHandle();
  if (!inner) return Caption();
  int length = GetWindowTextLengthW(inner);
  // The extra element holds the terminator GetWindowTextW writes, and the resize then drops it.
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  GetWindowTextW(inner, rukW(text), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}
