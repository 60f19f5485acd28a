#include "Ruk/UI/TextLayout/MarkupColor.h"

#include <string>

namespace {

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Non-digits are dropped, an odd count gets a leading "0", and "0"s are
// appended up to six digits; digits beyond six are ignored.
TRukColor WebHexToColor(std::u16string_view value) {
  std::u16string digits;
  for (char16_t c : value)
    if (HexDigit(c) >= 0) digits += c;
  if (digits.size() % 2) digits.insert(digits.begin(), u'0');
  digits.resize(std::max<size_t>(digits.size(), 6), u'0');
  auto channel = [&](size_t i) { return HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1]); };
  return rukRGB(channel(0), channel(2), channel(4));
}

}  // namespace

TRukColor rukParseMarkupColor(std::u16string_view value) {
  if (auto named = rukIdentToColor(u"cl" + std::u16string(value))) return *named;
  if (auto given = rukTryStringToColor(value)) return *given;
  return WebHexToColor(value);
}
