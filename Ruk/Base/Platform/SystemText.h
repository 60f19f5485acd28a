#pragma once
// The few text services the portable core needs from the operating system:
// CompareStringW / MultiByteToWideChar on Windows, Unicode case mapping and
// iconv elsewhere.
#include <cstdint>
#include <string>
#include <string_view>

// <0, 0, >0 in the user's default locale, ignoring case.
int rukSystemCompareText(std::u16string_view a, std::u16string_view b);
std::u16string rukSystemUpperCase(std::u16string_view text);
std::u16string rukSystemLowerCase(std::u16string_view text);

// Code page 0 is the system's ANSI code page. Returns false when the bytes are
// not valid in that code page (strict decoding), leaving `out` unspecified.
bool rukSystemDecode(uint32_t codePage, std::string_view bytes, std::u16string& out);
// Never fails: bytes that are not valid in the code page become U+FFFD.
std::u16string rukSystemDecodeLenient(uint32_t codePage, std::string_view bytes);
std::string rukSystemEncode(uint32_t codePage, std::u16string_view text);

// The system's own text for an error code (GetLastError / errno).
std::u16string rukSystemErrorMessage(uint32_t code);
