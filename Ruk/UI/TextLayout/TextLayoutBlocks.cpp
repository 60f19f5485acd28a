#include "Ruk/UI/TextLayout/TextLayoutBlocks.h"

#include <numeric>

void TRukTextLayoutTextBlock::Measure(IRukTextMeasurer& measurer, const TRukTextFont& font, int lineHeight) {
  if (!IsMeasured()) {
    CharacterWidths.assign(text_.size(), 0);
    if (!text_.empty()) measurer.MeasureCharacters(font, text_, CharacterWidths);
  }
  ShownCount = text_.size();
  Width = std::accumulate(CharacterWidths.begin(), CharacterWidths.end(), 0);
  Height = lineHeight;
}

void TRukTextLayoutTextBlock::ShortenTo(int x) {
  while (ShownCount > 0 && Position.X + Width > x) Width -= CharacterWidths[--ShownCount];
  // Never leave half of a surrogate pair.
  if (ShownCount > 0 && text_[ShownCount - 1] >= 0xD800 && text_[ShownCount - 1] <= 0xDBFF)
    Width -= CharacterWidths[--ShownCount];
}
