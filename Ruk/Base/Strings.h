#pragma once
// UTF-16 text helpers. Text is std::u16string everywhere; only the Win32
// boundary sees wchar_t, through rukW / rukFromW.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::string rukToUtf8(std::u16string_view text);
std::u16string rukFromUtf8(std::string_view text);

std::u16string rukIntToStr(int64_t value);
std::u16string rukIntToHex(uint64_t value, int digits);
// Whole text must be a decimal integer (optional sign, optional "$"/"0x" hex).
std::optional<int64_t> rukTryStrToInt(std::u16string_view text);
int64_t rukStrToIntDef(std::u16string_view text, int64_t defaultValue);

// Trimming removes every character with a code below 33, as the command line
// and INI rules expect.
std::u16string rukTrim(std::u16string_view text);
std::u16string rukTrimLeft(std::u16string_view text);
std::u16string rukTrimRight(std::u16string_view text);

std::u16string rukUpperCaseAscii(std::u16string_view text);
std::u16string rukLowerCaseAscii(std::u16string_view text);
bool rukSameTextAscii(std::u16string_view a, std::u16string_view b);

// Locale-aware, case-insensitive (the user's default locale).
std::u16string rukUpperCase(std::u16string_view text);
std::u16string rukLowerCase(std::u16string_view text);
int rukCompareText(std::u16string_view a, std::u16string_view b);
// Equal only when both have the same length and compare equal ignoring case.
bool rukSameText(std::u16string_view a, std::u16string_view b);
int rukCompareStr(std::u16string_view a, std::u16string_view b);

bool rukStartsText(std::u16string_view prefix, std::u16string_view text);
bool rukEndsText(std::u16string_view suffix, std::u16string_view text);
std::u16string rukStringReplace(std::u16string_view text, std::u16string_view from,
                                std::u16string_view to);
std::vector<std::u16string> rukSplit(std::u16string_view text, char16_t separator);

#ifdef _WIN32
#include <cwchar>
static_assert(sizeof(wchar_t) == sizeof(char16_t));
inline const wchar_t* rukW(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}
inline wchar_t* rukW(std::u16string& text) { return reinterpret_cast<wchar_t*>(text.data()); }
inline std::u16string rukFromW(const wchar_t* text) {
  return text ? std::u16string(reinterpret_cast<const char16_t*>(text)) : std::u16string();
}
inline std::u16string rukFromW(const wchar_t* text, size_t length) {
  return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}
#endif
