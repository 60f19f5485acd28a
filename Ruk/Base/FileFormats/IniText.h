#pragma once
// Text-level rules of INI files: turning the bytes of a file into text and
// splitting text into lines.
#include <string>
#include <string_view>

#include "Ruk/Base/TextEncoding.h"

// A byte order mark names the encoding, otherwise the default 8-bit code page
// applies. Bytes that the encoding rejects are decoded once more, without the
// mark, in the default code page. `encoding` receives the encoding that
// actually decoded the text.
std::u16string rukIniDecodeText(std::string_view bytes, TRukTextEncoding& encoding);

// Calls `onLine` for every line of `text`. A break is an optional U+2028, an
// optional CR and an optional LF, in this order, so CR LF is one break and
// LF CR two. Empty lines are passed on; an empty fragment after the last
// break is not.
template <typename OnLine>
void rukIniForEachLine(std::u16string_view text, OnLine&& onLine) {
  const size_t size = text.size();
  size_t start = 0, i = 0;
  while (i < size) {
    char16_t c = text[i];
    if (c != u'\r' && c != u'\n' && c != u'\u2028') {
      ++i;
      continue;
    }
    onLine(text.substr(start, i - start));
    if (i < size && text[i] == u'\u2028') ++i;
    if (i < size && text[i] == u'\r') ++i;
    if (i < size && text[i] == u'\n') ++i;
    start = i;
  }
  if (start < size) onLine(text.substr(start));
}
