/*
 * Maps colour identifiers to colour values through one table of standard, extended, special and
 * system colours. Colour strings are parsed either as such an identifier or as an integer. A fixed
 * palette gives system colours an RGB value where the system itself is not asked. rukIdentToColor
 * is the lookup that both rukTryStringToColor and the markup colour parser build on.
 */
#include "Ruk/UI/TextLayout/TextColors.h"

#include <array>

#include "Ruk/Base/Strings.h"

namespace {

// One entry of the identifier table: a name with the "cl" prefix and its colour value.
struct TColorName {
  const char16_t* Name;
  TRukColor Value;
};

// System colour entries hold the index form made by rukSystemColor, not an RGB value; the index is
// resolved only when drawing. clNone and clDefault are listed so that their names parse too.
constexpr std::array kColorNames{
    TColorName{u"clBlack", rukRGB(0, 0, 0)},           TColorName{u"clMaroon", rukRGB(128, 0, 0)},
    TColorName{u"clGreen", rukRGB(0, 128, 0)},         TColorName{u"clOlive", rukRGB(128, 128, 0)},
    TColorName{u"clNavy", rukRGB(0, 0, 128)},          TColorName{u"clPurple", rukRGB(128, 0, 128)},
    TColorName{u"clTeal", rukRGB(0, 128, 128)},        TColorName{u"clGray", rukRGB(128, 128, 128)},
    TColorName{u"clSilver", rukRGB(192, 192, 192)},    TColorName{u"clRed", rukRGB(255, 0, 0)},
    TColorName{u"clLime", rukRGB(0, 255, 0)},          TColorName{u"clYellow", rukRGB(255, 255, 0)},
    TColorName{u"clBlue", rukRGB(0, 0, 255)},          TColorName{u"clFuchsia", rukRGB(255, 0, 255)},
    TColorName{u"clAqua", rukRGB(0, 255, 255)},        TColorName{u"clWhite", rukRGB(255, 255, 255)},
    TColorName{u"clMoneyGreen", rukRGB(192, 220, 192)}, TColorName{u"clSkyBlue", rukRGB(166, 202, 240)},
    TColorName{u"clCream", rukRGB(255, 251, 240)},     TColorName{u"clMedGray", rukRGB(160, 160, 164)},
    TColorName{u"clNone", clNone},                     TColorName{u"clDefault", clDefault},
    TColorName{u"clScrollBar", rukSystemColor(0)},     TColorName{u"clBackground", rukSystemColor(1)},
    TColorName{u"clActiveCaption", rukSystemColor(2)}, TColorName{u"clInactiveCaption", rukSystemColor(3)},
    TColorName{u"clMenu", rukSystemColor(4)},          TColorName{u"clWindow", rukSystemColor(5)},
    TColorName{u"clWindowFrame", rukSystemColor(6)},   TColorName{u"clMenuText", rukSystemColor(7)},
    TColorName{u"clWindowText", rukSystemColor(8)},    TColorName{u"clCaptionText", rukSystemColor(9)},
    TColorName{u"clActiveBorder", rukSystemColor(10)}, TColorName{u"clInactiveBorder", rukSystemColor(11)},
    TColorName{u"clAppWorkSpace", rukSystemColor(12)}, TColorName{u"clHighlight", rukSystemColor(13)},
    TColorName{u"clHighlightText", rukSystemColor(14)}, TColorName{u"clBtnFace", rukSystemColor(15)},
    TColorName{u"clBtnShadow", rukSystemColor(16)},    TColorName{u"clGrayText", rukSystemColor(17)},
    TColorName{u"clBtnText", rukSystemColor(18)},      TColorName{u"clInactiveCaptionText", rukSystemColor(19)},
    TColorName{u"clBtnHighlight", rukSystemColor(20)}, TColorName{u"cl3DDkShadow", rukSystemColor(21)},
    TColorName{u"cl3DLight", rukSystemColor(22)},      TColorName{u"clInfoText", rukSystemColor(23)},
    TColorName{u"clInfoBk", rukSystemColor(24)},       TColorName{u"clHotLight", rukSystemColor(26)},
    TColorName{u"clGradientActiveCaption", rukSystemColor(27)},
    TColorName{u"clGradientInactiveCaption", rukSystemColor(28)},
    TColorName{u"clMenuHighlight", rukSystemColor(29)}, TColorName{u"clMenuBar", rukSystemColor(30)},
};

// The classic palette of the system colours 0..30.
constexpr std::array<uint32_t, 31> kDefaultSystemColors{
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0xB5B5B5, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0};

}  // namespace

std::optional<TRukColor> rukIdentToColor(std::u16string_view ident) {
  // Linear scan; the first entry whose name matches wins, so a duplicate name later in the table
  // is never reached.
  for (const auto& entry : kColorNames)
    if (rukSameTextAscii(ident, entry.Name)) return entry.Value;
  return std::nullopt;
}

std::optional<TRukColor> rukTryStringToColor(std::u16string_view text) {
  // An identifier takes precedence over a number.
  if (auto named = rukIdentToColor(text)) return named;
  auto number = rukTryStrToInt(text);
  // Values from INT32_MIN to UINT32_MAX are accepted and kept as their 32-bit pattern. For
  // example, "-1" becomes 0xFFFFFFFF, which rukIsSystemColor treats as a system colour, and "255"
  // becomes clRed. A value outside the range gives no colour.
  if (!number || *number < INT32_MIN || *number > UINT32_MAX) return std::nullopt;
  return static_cast<TRukColor>(static_cast<uint32_t>(*number));
}

uint32_t rukDefaultSystemColorRGB(int index) {
  // Indexes outside 0..30 give black (0).
  return index >= 0 && index < int(kDefaultSystemColors.size()) ? kDefaultSystemColors[index] : 0;
}
