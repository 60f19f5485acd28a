/*
 * Parses a clock-style time into whole seconds: optional leading blanks, a first field of any
 * length, up to two more two-digit fields below 60, and an optional fraction that is checked but
 * dropped.
 */
#include "Ruk/UI/TextLayout/TimeCode.h"

#include <vector>

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Reads digits at pos; at most maxDigits of them (0 for no limit).
std::optional<int64_t> ReadNumber(std::u16string_view text, size_t& pos, size_t maxDigits) {
  const size_t start = pos;
  int64_t value = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    // A digit past the limit fails the whole read instead of ending it, so "1:234" is rejected
    // rather than split.
    if (maxDigits && pos - start >= maxDigits) return std::nullopt;
    if (value > 100000000) return std::nullopt;  // far beyond any media length
    value = value * 10 + (text[pos++] - u'0');
  }
  if (pos == start) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int64_t> rukTryParseTimeCode(std::u16string_view text) {
  size_t pos = 0;
  while (pos < text.size() && text[pos] == u' ') ++pos;
  std::vector<int64_t> parts;
  auto first = ReadNumber(text, pos, 0);
  if (!first) return std::nullopt;
  parts.push_back(*first);
  // At most three fields are read; a fourth colon stays unread and then fails the end-of-text
  // check.
  while (pos < text.size() && text[pos] == u':' && parts.size() < 3) {
    ++pos;
    const size_t start = pos;
    auto next = ReadNumber(text, pos, 2);
    if (!next || pos - start != 2 || *next >= 60) return std::nullopt;
    parts.push_back(*next);
  }
  if (parts.size() < 2) return std::nullopt;
  if (pos < text.size() && text[pos] == u'.') {
    const size_t start = ++pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    if (pos == start) return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;
  int64_t seconds = 0;
  // For "1:02:03.5" the parts are 1, 2, 3, giving (1*60+2)*60+3 = 3723; a two-part "2:05" gives
  // 125.
  for (int64_t part : parts) seconds = seconds * 60 + part;
  return seconds;
}
