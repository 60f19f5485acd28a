#pragma once
// Colours of formatted text: 32-bit values laid out as 0x00BBGGRR, with the
// system colours as 0xFF0000nn (nn the system colour index) and two special
// values that mean "no colour" and "the default colour".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using TRukColor = int32_t;

constexpr TRukColor clNone = 0x1FFFFFFF;
constexpr TRukColor clDefault = 0x20000000;
constexpr TRukColor rukSystemColor(int index) { return static_cast<TRukColor>(0xFF000000u | unsigned(index)); }
constexpr bool rukIsSystemColor(TRukColor color) { return (uint32_t(color) & 0xFF000000u) == 0xFF000000u; }
constexpr int rukSystemColorIndex(TRukColor color) { return int(uint32_t(color) & 0xFFu); }
constexpr TRukColor rukRGB(int r, int g, int b) { return TRukColor(r | (g << 8) | (b << 16)); }
constexpr int rukRed(uint32_t rgb) { return int(rgb & 0xFF); }
constexpr int rukGreen(uint32_t rgb) { return int((rgb >> 8) & 0xFF); }
constexpr int rukBlue(uint32_t rgb) { return int((rgb >> 16) & 0xFF); }

constexpr TRukColor clBlack = rukRGB(0, 0, 0);
constexpr TRukColor clRed = rukRGB(255, 0, 0);
constexpr TRukColor clBlue = rukRGB(0, 0, 255);
constexpr TRukColor clWhite = rukRGB(255, 255, 255);
constexpr TRukColor clWindowText = rukSystemColor(8);
constexpr TRukColor clWindow = rukSystemColor(5);
constexpr TRukColor clHighlight = rukSystemColor(13);

// A colour identifier such as "clRed" or "clWindowText", compared without
// regard to ASCII case.
std::optional<TRukColor> rukIdentToColor(std::u16string_view ident);
// An identifier or an integer ("255", "$FF0000", "0xFF").
std::optional<TRukColor> rukTryStringToColor(std::u16string_view text);
// The colour of a system colour index on a system without its own palette
// (the classic defaults); the Windows canvas asks the system instead.
uint32_t rukDefaultSystemColorRGB(int index);
