/*
 * Converts text between UTF-8 and UTF-16 by hand, turning lone surrogates and malformed byte
 * sequences into U+FFFD, and formats and parses 64-bit integers in decimal or hex. The other
 * helpers trim, change case, compare, replace and split UTF-16 text. ASCII-only case work is done
 * here, while locale-aware case mapping and comparison are handed to the platform's SystemText
 * functions. No helper keeps state between calls; each takes views and returns new strings.
 */
#include "Ruk/Base/Strings.h"

#include "Ruk/Base/Platform/SystemText.h"

// Joins a high surrogate followed by a low one into one code point, replaces any other surrogate
// with U+FFFD, then writes 1 to 4 bytes depending on the code point's range.
std::string rukToUtf8(std::u16string_view text) {
  std::string out;
  // Only a lower bound, since each UTF-16 unit yields at least one byte.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as the four
      // bytes F0 9F 98 80.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A high surrogate at the end or before a non-low unit, or a low surrogate on its own,
      // becomes U+FFFD (bytes EF BF BD).
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// A bad lead byte or a sequence cut short yields one U+FFFD and moves on by a single byte, so the
// next byte gets its own chance. A complete sequence whose value is not allowed (overlong, a
// surrogate, above U+10FFFF) is consumed whole and also yields one U+FFFD.
std::u16string rukFromUtf8(std::string_view text) {
  std::u16string out;
  // Only an upper bound: no byte produces more than one UTF-16 unit, and a 4-byte sequence
  // produces just two.
  out.reserve(text.size());
  size_t i = 0;
  // Checks the bound first, so a sequence that runs past the end is never read beyond it; a
  // continuation byte has the form 10xxxxxx.
  auto cont = [&](size_t k) {
    return i + k < text.size() && (static_cast<uint8_t>(text[i + k]) & 0xC0) == 0x80;
  };
  while (i < text.size()) {
    uint8_t b = static_cast<uint8_t>(text[i]);
    // These defaults cover stray continuation bytes, lead bytes F8 to FF, and truncated sequences.
    uint32_t c = 0xFFFD;
    size_t len = 1;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0 && cont(1)) {
      c = ((b & 0x1Fu) << 6) | (text[i + 1] & 0x3F);
      len = 2;
      // Overlong form: C0 80 decodes to 0, takes both bytes, and gives U+FFFD.
      if (c < 0x80) c = 0xFFFD;
    } else if ((b & 0xF0) == 0xE0 && cont(1) && cont(2)) {
      c = ((b & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) | (text[i + 2] & 0x3F);
      len = 3;
      if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    } else if ((b & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
      c = ((b & 0x07u) << 18) | ((text[i + 1] & 0x3Fu) << 12) | ((text[i + 2] & 0x3Fu) << 6) |
          (text[i + 3] & 0x3F);
      len = 4;
      // F4 90 80 80 decodes to 0x110000, which is past the last code point and so gives U+FFFD.
      if (c < 0x10000 || c > 0x10FFFF) c = 0xFFFD;
    }
    // Example: 0x1F600 - 0x10000 = 0xF600, giving the high unit 0xD800 + 0x3D and the low unit
    // 0xDC00 + 0x200.
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += len;
  }
  return out;
}

std::u16string rukIntToStr(int64_t value) {
  std::string s = std::to_string(value);
  // to_string emits only ASCII digits and '-', so widening each char gives the same text.
  return std::u16string(s.begin(), s.end());
}

// digits only pads and never truncates: 0x1F with 4 gives "001F", with 1 gives "1F". The do-while
// makes zero come out as "0".
std::u16string rukIntToHex(uint64_t value, int digits) {
  static const char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out;
  do {
    out.insert(out.begin(), kHex[value & 15]);
    value >>= 4;
  } while (value != 0);
  while (static_cast<int>(out.size()) < digits) out.insert(out.begin(), u'0');
  return out;
}

// Accepts an optional sign, then an optional "$" or "0x"/"0X" hex prefix, then at least one digit
// and nothing else. Surrounding spaces, an empty text, "-" alone or "0x" alone give nullopt.
std::optional<int64_t> rukTryStrToInt(std::u16string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int base = 10;
  // "$1F" and "0x1F" both give 31; "-$10" gives -16.
  if (i < text.size() && text[i] == u'$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  if (i >= text.size()) return std::nullopt;
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    char16_t c = text[i];
    int digit;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    else return std::nullopt;
    // Checked before multiplying, so that value * base + digit never passes UINT64_MAX.
    if (value > (UINT64_MAX - digit) / base) return std::nullopt;
    value = value * base + digit;
  }
  // Decimal text must fit int64, and the negative side takes one more: "-9223372036854775808"
  // passes, "9223372036854775808" does not. Hex text may fill all 64 bits.
  if (base == 10 && value > static_cast<uint64_t>(INT64_MAX) + (negative ? 1 : 0)) return std::nullopt;
  // Negation is done in unsigned arithmetic, so 2^63 with a minus sign becomes INT64_MIN; hex
  // "$FFFFFFFFFFFFFFFF" comes out as -1.
  return negative ? static_cast<int64_t>(0 - value) : static_cast<int64_t>(value);
}

int64_t rukStrToIntDef(std::u16string_view text, int64_t defaultValue) {
  // Any parse failure, including overflow, gives the default.
  return rukTryStrToInt(text).value_or(defaultValue);
}

// Codes below 33 are space, tab, CR, LF and the other control codes. Text made only of those trims
// to empty.
std::u16string rukTrimLeft(std::u16string_view text) {
  size_t b = 0;
  while (b < text.size() && text[b] < 33) ++b;
  return std::u16string(text.substr(b));
}

std::u16string rukTrimRight(std::u16string_view text) {
  size_t e = text.size();
  while (e > 0 && text[e - 1] < 33) --e;
  return std::u16string(text.substr(0, e));
}

std::u16string rukTrim(std::u16string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] < 33) ++b;
  while (e > b && text[e - 1] < 33) --e;
  return std::u16string(text.substr(b, e - b));
}

// Only a-z are shifted by 32; letters outside ASCII stay as they are.
std::u16string rukUpperCaseAscii(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return out;
}

std::u16string rukLowerCaseAscii(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return out;
}

// Folds a-z to upper case on both sides, code unit by code unit, after a length check.
bool rukSameTextAscii(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Locale-aware case and comparison are passed to the platform layer unchanged.
std::u16string rukUpperCase(std::u16string_view text) { return rukSystemUpperCase(text); }
std::u16string rukLowerCase(std::u16string_view text) { return rukSystemLowerCase(text); }
int rukCompareText(std::u16string_view a, std::u16string_view b) { return rukSystemCompareText(a, b); }

bool rukSameText(std::u16string_view a, std::u16string_view b) {
  // Identical text skips the system call. Texts of different length are never the same, even where
  // the locale compare would call them equal.
  return a.size() == b.size() && (a == b || rukSystemCompareText(a, b) == 0);
}

// Ordinal: compares code unit values, with no case folding or locale.
int rukCompareStr(std::u16string_view a, std::u16string_view b) { return a.compare(b); }

bool rukStartsText(std::u16string_view prefix, std::u16string_view text) {
  // Example: prefix "ab" with "ABc" is true, because "AB" is compared through rukSameText.
  return text.size() >= prefix.size() && rukSameText(prefix, text.substr(0, prefix.size()));
}

bool rukEndsText(std::u16string_view suffix, std::u16string_view text) {
  return text.size() >= suffix.size() && rukSameText(suffix, text.substr(text.size() - suffix.size()));
}

// Replaces non-overlapping matches from left to right, resuming the search after each one, so
// replacing "aa" with "b" in "aaa" gives "ba". An empty `from` would match at every position, so
// it returns the text unchanged.
std::u16string rukStringReplace(std::u16string_view text, std::u16string_view from,
                                std::u16string_view to) {
  if (from.empty()) return std::u16string(text);
  std::u16string out;
  size_t pos = 0;
  for (size_t hit; (hit = text.find(from, pos)) != std::u16string_view::npos; pos = hit + from.size()) {
    out.append(text.substr(pos, hit - pos));
    out.append(to);
  }
  out.append(text.substr(pos));
  return out;
}

// Every separator closes a part, empty parts included: "a,,b" gives "a", "", "b"; "a," gives "a",
// ""; an empty text gives one empty part.
std::vector<std::u16string> rukSplit(std::u16string_view text, char16_t separator) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}
