#pragma once
// Options and alignments of a text layout; the ordinals are stable.
#include <cstdint>

enum class TRukTextLayoutOption : int {
  AutoHeight = 0,      // no height limit
  AutoWidth = 1,       // no width limit
  WholeRowsOnly = 2,   // a row that does not fit completely is dropped
  EndEllipsis = 3,
  WordWrap = 4,
};

enum class TRukTextHorizontalAlignment : int { Left = 0, Right = 1, Center = 2 };
enum class TRukTextVerticalAlignment : int { Top = 0, Bottom = 1, Center = 2 };

struct TRukTextLayoutOptions {
  uint8_t Bits = 0;
  bool Has(TRukTextLayoutOption option) const { return (Bits >> int(option)) & 1u; }
};
