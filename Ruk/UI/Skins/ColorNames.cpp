/*
 * Maps skin colour identifiers to 32-bit AARRGGBB values and back, trying a table of named colours
 * first and the "x" plus eight hex digits form otherwise.
 */
#include "Ruk/UI/Skins/ColorNames.h"

#include "Ruk/Base/Strings.h"

namespace {
struct TNamedColor {
  const char16_t* name;
  uint32_t value;
};

constexpr TNamedColor kNamedColors[] = {
    {u"claNull", 0x00000000},  {u"claBlack", 0xFF000000}, {u"claWhite", 0xFFFFFFFF},  {u"claGray", 0xFF808080},
    {u"claSilver", 0xFFC0C0C0}, {u"claRed", 0xFFFF0000},   {u"claLime", 0xFF00FF00},   {u"claBlue", 0xFF0000FF},
    {u"claMaroon", 0xFF800000}, {u"claGreen", 0xFF008000}, {u"claNavy", 0xFF000080},   {u"claYellow", 0xFFFFFF00},
    {u"claOlive", 0xFF808000},  {u"claAqua", 0xFF00FFFF},  {u"claTeal", 0xFF008080},   {u"claFuchsia", 0xFFFF00FF},
    {u"claPurple", 0xFF800080}, {u"claDarkGray", 0xFFA9A9A9}, {u"claLightGray", 0xFFD3D3D3},
};
}  // namespace

std::optional<uint32_t> rukColorFromIdent(std::u16string_view ident) {
  for (const TNamedColor& color : kNamedColors)
    if (rukSameTextAscii(ident, color.name)) return color.value;
  // Only "x" or "X" followed by exactly eight hex digits is valid here, e.g. "x80FF0000" gives
  // 0x80FF0000.
  if (ident.size() != 9 || (ident[0] != 'x' && ident[0] != 'X')) return std::nullopt;
  uint32_t value = 0;
  for (char16_t c : ident.substr(1)) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = (value << 4) | static_cast<uint32_t>(digit);
  }
  return value;
}

std::u16string rukColorToIdent(uint32_t color) {
  // The first table entry with that value wins, so 0xFF000000 becomes "claBlack" and 0 becomes
  // "claNull".
  for (const TNamedColor& named : kNamedColors)
    if (named.value == color) return named.name;
  // Any value without a name, e.g. 0x80FF0000, becomes "x" and eight hex digits.
  return u"x" + rukIntToHex(color, 8);
}
