/*
 * Measures text blocks and shortens them to make room for an end ellipsis. Widths are measured
 * once per character and cached in CharacterWidths. ShownStart and ShownCount select the
 * characters that are drawn.
 */
#include "Ruk/UI/TextLayout/TextLayoutBlocks.h"

#include <numeric>

#include "Ruk/UI/TextLayout/BidiClass.h"

void TRukTextLayoutTextBlock::Measure(IRukTextMeasurer& measurer, const TRukTextFont& font, int lineHeight) {
  // The cache is reused only when it holds one width per character. Empty text always counts as
  // unmeasured and gets width 0.
  if (!IsMeasured()) {
    CharacterWidths.assign(text_.size(), 0);
    if (!text_.empty()) measurer.MeasureCharacters(font, text_, CharacterWidths);
  }
  // The shown range and the width are reset on every call, so a block shortened in an earlier
  // calculation is whole again.
  ShownStart = 0;
  ShownCount = text_.size();
  Width = std::accumulate(CharacterWidths.begin(), CharacterWidths.end(), 0);
  Height = lineHeight;
}

void TRukTextLayoutTextBlock::ShortenTo(int x) {
  auto isHigh = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
  auto isLow = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
  if (rukFirstCharacterDirection(text_) == TRukTextDirection::RightToLeft) {
    auto dropFirst = [&] {
      Width -= CharacterWidths[ShownStart++];
      --ShownCount;
    };
    while (ShownCount > 0 && Position.X + Width > x) dropFirst();
    // Never leave half of a surrogate pair.
    if (ShownCount > 0 && isLow(text_[ShownStart])) dropFirst();
    return;
  }
  while (ShownCount > 0 && Position.X + Width > x) Width -= CharacterWidths[--ShownCount];
  // If the last kept character is a high surrogate whose low half was just dropped, it goes too.
  if (ShownCount > 0 && isHigh(text_[ShownCount - 1])) Width -= CharacterWidths[--ShownCount];
}
