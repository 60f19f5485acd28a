/*
 * Implements rukFormat with a single scan of the format text. Plain characters are copied, and
 * each recognised specifier is replaced by the next unused argument, rendered for its type.
 * LowerType makes the specifier letters case-insensitive, so %X behaves like %x.
 */
#include "Ruk/Base/Format.h"

#include <optional>

#include "Ruk/Base/Strings.h"

namespace {
// A text argument counts as a number only when its trimmed text parses as an integer; an empty
// result means it is printed as text.
std::optional<int64_t> NumberOf(const TRukFormatArg& arg) {
  if (!arg.IsText()) return arg.Number();
  return rukTryStrToInt(rukTrim(arg.Text()));
}

// Negative values in the 32-bit range print as their 32-bit pattern, as the
// language texts' integers are 32-bit.
uint64_t UnsignedOf(int64_t value) {
  // For example, -1 prints as 4294967295 under %u. Values below INT32_MIN keep their 64-bit
  // pattern.
  if (value < 0 && value >= INT32_MIN) return static_cast<uint32_t>(value);
  return static_cast<uint64_t>(value);
}

std::u16string UnsignedText(uint64_t value) {
  std::u16string out;
  do {
    out.insert(out.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  return out;
}

std::u16string Render(char16_t type, const TRukFormatArg& arg) {
  // An integer given to %s is written in decimal.
  if (type == u's') return arg.IsText() ? arg.Text() : rukIntToStr(arg.Number());
  std::optional<int64_t> number = NumberOf(arg);
  if (!number) return arg.Text();
  switch (type) {
    case u'd': return rukIntToStr(*number);
    case u'u': return UnsignedText(UnsignedOf(*number));
    case u'x': return rukIntToHex(UnsignedOf(*number), 0);
    default: return arg.Text();
  }
}

char16_t LowerType(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }
}  // namespace

std::u16string rukFormat(std::u16string_view format, std::span<const TRukFormatArg> args) {
  std::u16string out;
  out.reserve(format.size() + 16);
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    // A lone % at the very end is copied as a plain character.
    if (format[i] != u'%' || i + 1 >= format.size()) {
      out += format[i];
      continue;
    }
    char16_t type = LowerType(format[i + 1]);
    if (type == u'%') {
      out += u'%';
      ++i;
      continue;
    }
    bool known = type == u's' || type == u'd' || type == u'u' || type == u'x';
    // Arguments are consumed only by known specifiers, so an unknown one does not shift the later
    // arguments onto other specifiers.
    if (!known || next >= args.size()) {
      out += format[i];  // left as written; the type character follows as plain text
      continue;
    }
    out += Render(type, args[next++]);
    ++i;
  }
  return out;
}
