#pragma once
// Encoding names as an XML declaration writes them, mapped to code pages.
#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr uint32_t RukCodePageUtf8 = 65001;
inline constexpr uint32_t RukCodePageUtf16LE = 1200;
inline constexpr uint32_t RukCodePageUtf16BE = 1201;

// ASCII letters compare without case; unknown names give no code page.
std::optional<uint32_t> rukXMLCodePageOfName(std::u16string_view name);
