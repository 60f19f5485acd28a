#pragma once
// XML 1.0 character and name classes (fifth edition) for UTF-16 code units,
// looked up in one table so the scanning loops stay cheap.
#include <cstdint>

namespace RukXMLChars {
enum : uint8_t {
  Char = 1,        // allowed in a document (surrogates excluded: they pair up)
  NameStart = 2,
  Name = 4,
  Space = 8,       // #x20 #x9 #xD #xA
  PlainText = 16,  // a Char that needs no attention in character data
  PlainAttr = 32,  // a Char that needs no attention in an attribute value
};

extern const uint8_t* const Table;

inline bool Is(char16_t c, uint8_t flags) { return (Table[c] & flags) != 0; }
inline bool IsSpace(char32_t c) { return c == 0x20 || c == 0x9 || c == 0xA || c == 0xD; }
inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
// Supplementary characters U+10000..U+EFFFF are name characters; their high
// surrogates are D800..DB7F.
inline bool IsNameHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDB7F; }
inline bool IsValidCodePoint(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}
}  // namespace RukXMLChars
