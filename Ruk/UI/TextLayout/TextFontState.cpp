/*
 * Tracks the current font while blocks are applied in order. Style blocks count nested openings
 * per style, and size blocks push and pop a stack of point sizes. Any other block leaves the font
 * untouched and returns false.
 */
#include "Ruk/UI/TextLayout/TextFontState.h"

#include <algorithm>
#include <cmath>

TRukTextFontState::TRukTextFontState(const TRukTextFont& baseFont) : base_(baseFont), font_(baseFont) {}

bool TRukTextFontState::Apply(const TRukTextLayoutBlock& block) {
  const TRukTextFont before = font_;
  if (block.Kind() == TRukTextBlockKind::Style) ApplyStyle(static_cast<const TRukTextLayoutStyleBlock&>(block));
  else if (block.Kind() == TRukTextBlockKind::FontSize)
    ApplySize(static_cast<const TRukTextLayoutFontSizeBlock&>(block));
  else return false;
  // Compares the whole font, so a block that turns on a style that is already on, or sets the size
  // the font already has, reports no change.
  return !(before == font_);
}

void TRukTextFontState::ApplyStyle(const TRukTextLayoutStyleBlock& block) {
  int& counter = styleCounters_[int(block.Style)];
  // A closing block without an opening stays clamped at zero; a style of the base font stays on
  // whatever the count.
  counter = block.IsOpening() ? counter + 1 : std::max(0, counter - 1);
  font_.Style.Set(block.Style, base_.Style.Has(block.Style) || counter > 0);
}

void TRukTextFontState::ApplySize(const TRukTextLayoutFontSizeBlock& block) {
  if (block.IsOpening()) {
    // A factor applies to the current size, so nested BIG blocks compound: 9 gives round(9.9) =
    // 10, then round(11) = 11.
    double size = block.Points ? *block.Points : std::round(font_.Size * block.Factor);
    if (!(size >= kMinSize)) size = kMinSize;  // also catches NaN
    sizes_.push_back(int(std::min<double>(size, kMaxSize)));
  } else if (!sizes_.empty()) {
    sizes_.pop_back();
  }
  // Once the stack is empty, the size returns to the base size.
  font_.Size = sizes_.empty() ? base_.Size : sizes_.back();
}
