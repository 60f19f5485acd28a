/*
 * Builds the final text of the two exception types and the character arguments that messages show.
 */
#include "Ruk/Base/FileFormats/XML/Types.h"

#include <span>

#include "Ruk/Base/Format.h"

namespace {
std::u16string FormatMessage(const std::u16string& messageTemplate, const std::vector<std::u16string>& args) {
  // An empty template yields DefaultMessage, whatever the arguments.
  if (messageTemplate.empty()) return RukXMLRes::DefaultMessage;
  std::vector<TRukFormatArg> list(args.begin(), args.end());
  return rukFormat(messageTemplate, std::span<const TRukFormatArg>(list));
}

std::u16string WithPlace(std::u16string message, int line, int position) {
  if (line == 0) return message;
  return rukFormat(u"%s Line %d, position %d", message, line, position);
}

std::u16string Hex(char16_t c) {
  static constexpr char16_t digits[] = u"0123456789ABCDEF";
  std::u16string out;
  for (int shift = 12; shift >= 0; shift -= 4) {
    int digit = (c >> shift) & 0xF;
    // Leading zero digits are dropped, but at least two remain: 0x9 gives "0x09", 0x41 gives
    // "0x41", 0x123 gives "0x123".
    if (digit != 0 || !out.empty() || shift < 8) out += digits[digit];
  }
  return u"0x" + out;
}
}  // namespace

ERukXMLException::ERukXMLException(std::u16string messageTemplate, std::vector<std::u16string> args,
                                   int lineNumber, int linePosition)
    : ERukException(WithPlace(FormatMessage(messageTemplate, args), lineNumber, linePosition)),
      template_(std::move(messageTemplate)),
      args_(std::move(args)),
      lineNumber_(lineNumber),
      linePosition_(linePosition) {}

ERukXMLArgumentNullException::ERukXMLArgumentNullException(std::u16string paramName)
    : ERukException(u"Value cannot be null. Parameter name: " + paramName), paramName_(std::move(paramName)) {}

TRukXMLCharArgs rukXMLCharArgs(char16_t c, char16_t next) {
  // Only a high surrogate followed by a low one is shown as a pair, as "0xD83D, 0xDE00"; any other
  // value, a lone surrogate included, is shown alone.
  if (c >= 0xD800 && c <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF)
    return {std::u16string{c, next}, Hex(c) + u", " + Hex(next)};
  return {c == 0 ? std::u16string(u".") : std::u16string(1, c), Hex(c)};
}
