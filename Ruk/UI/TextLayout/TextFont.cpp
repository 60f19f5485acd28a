/*
 * Computes a font's pixel height from its point size and resolution. The fixed-pitch measurer
 * derives its metrics and widths from that height.
 */
#include "Ruk/UI/TextLayout/TextFont.h"

#include <algorithm>

namespace {
int MulDivRounded(int value, int numerator, int denominator) {
  const int64_t product = int64_t(value) * numerator;
  // Rounds half away from zero. 9 points at 96 ppi is 864/72, exactly 12; 10 points gives 960/72 =
  // 13.33, rounded to 13.
  return int((product + (product >= 0 ? denominator / 2 : -denominator / 2)) / denominator);
}
}  // namespace

int TRukTextFont::PixelHeight() const { return std::max(1, MulDivRounded(Size, PixelsPerInch, 72)); }

TRukTextMetrics TRukFixedPitchMeasurer::GetMetrics(const TRukTextFont& font) {
  const int height = font.PixelHeight();
  // For height 12, the descent is (12+2)/4 = 3 and the external leading is 12/8 = 1.
  return {height, (height + 2) / 4, height / 8};
}

int TRukFixedPitchMeasurer::CharacterWidth(const TRukTextFont& font) {
  // Six tenths of the height, rounded: height 12 gives 77/10 = 7, or 8 when bold.
  return std::max(1, (font.PixelHeight() * 6 + 5) / 10) + (font.Style.Has(TRukFontStyle::Bold) ? 1 : 0);
}

void TRukFixedPitchMeasurer::MeasureCharacters(const TRukTextFont& font, std::u16string_view text,
                                               std::span<int> widths) {
  std::fill(widths.begin(), widths.end(), CharacterWidth(font));
}
