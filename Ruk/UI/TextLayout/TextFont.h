#pragma once
// The font of a text layout and the seam through which it is measured: the
// layout's arithmetic only sees metrics and character widths, so it runs the
// same with a real system font and with the fixed-pitch font of the tests.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Ruk/UI/TextLayout/TextColors.h"

enum class TRukFontStyle : uint8_t { Bold = 0, Italic = 1, Underline = 2, StrikeOut = 3 };
constexpr int kRukFontStyleCount = 4;

struct TRukFontStyles {
  uint8_t Bits = 0;
  bool Has(TRukFontStyle style) const { return (Bits >> int(style)) & 1u; }
  void Set(TRukFontStyle style, bool on) {
    Bits = on ? uint8_t(Bits | (1u << int(style))) : uint8_t(Bits & ~(1u << int(style)));
  }
  friend bool operator==(const TRukFontStyles&, const TRukFontStyles&) = default;
};

struct TRukTextFont {
  std::u16string Name = u"Tahoma";
  int Size = 9;  // points at PixelsPerInch
  TRukFontStyles Style;
  TRukColor Color = clWindowText;
  int PixelsPerInch = 96;

  int PixelHeight() const;  // the character height the size gives at PixelsPerInch
  friend bool operator==(const TRukTextFont&, const TRukTextFont&) = default;
};

struct TRukTextMetrics {
  int Height = 0;  // character height: ascent plus descent
  int Descent = 0;
  int ExternalLeading = 0;
};

class IRukTextMeasurer {
 public:
  virtual ~IRukTextMeasurer() = default;
  virtual TRukTextMetrics GetMetrics(const TRukTextFont& font) = 0;
  // widths.size() == text.size(): the advance of every UTF-16 unit.
  virtual void MeasureCharacters(const TRukTextFont& font, std::u16string_view text, std::span<int> widths) = 0;
};

// A font in which every character has the same advance; for systems without
// a font engine (tests, fuzzing, benchmarks). Height is the pixel height of
// the size, descent a quarter and external leading an eighth of it, the
// advance six tenths of the height, one pixel more when bold.
class TRukFixedPitchMeasurer : public IRukTextMeasurer {
 public:
  TRukTextMetrics GetMetrics(const TRukTextFont& font) override;
  void MeasureCharacters(const TRukTextFont& font, std::u16string_view text, std::span<int> widths) override;
  static int CharacterWidth(const TRukTextFont& font);
};
