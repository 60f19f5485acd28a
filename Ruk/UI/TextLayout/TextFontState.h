#pragma once
// The font as the style and size blocks of a formatted text change it while
// the blocks are walked in order (the same for calculating and drawing).
#include <array>
#include <vector>

#include "Ruk/UI/TextLayout/TextFont.h"
#include "Ruk/UI/TextLayout/TextLayoutBlocks.h"

class TRukTextFontState {
 public:
  static constexpr int kMinSize = 1;
  static constexpr int kMaxSize = 200;

  explicit TRukTextFontState(const TRukTextFont& baseFont);
  // True when the block changed the font.
  bool Apply(const TRukTextLayoutBlock& block);
  const TRukTextFont& Font() const { return font_; }

 private:
  void ApplyStyle(const TRukTextLayoutStyleBlock& block);
  void ApplySize(const TRukTextLayoutFontSizeBlock& block);

  TRukTextFont base_;
  TRukTextFont font_;
  std::array<int, kRukFontStyleCount> styleCounters_{};
  std::vector<int> sizes_;
};
