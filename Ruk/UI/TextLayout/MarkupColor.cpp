#include "Ruk/UI/TextLayout/MarkupColor.h"

#include <cctype>
#include <string>
#include <vector>

#include "Ruk/Base/Hex.h"

namespace {

// Non-digits are dropped, an odd count gets a leading "0", and "0"s are
// appended up to six digits; digits beyond six are ignored.
TRukColor WebHexToColor(std::u16string_view value) {
  std::u16string digits;
  for (char16_t c : value)
    if (c < 128 && std::isxdigit(c)) digits += c;
  if (digits.size() % 2) digits.insert(digits.begin(), u'0');
  digits.resize(6, u'0');
  std::vector<uint8_t> rgb;
  rukTryHexToBytes(digits, rgb);  // six hexadecimal digits by now
  return rukRGB(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

TRukColor rukParseMarkupColor(std::u16string_view value) {
  if (auto named = rukIdentToColor(u"cl" + std::u16string(value))) return *named;
  if (auto given = rukTryStringToColor(value)) return *given;
  return WebHexToColor(value);
}
