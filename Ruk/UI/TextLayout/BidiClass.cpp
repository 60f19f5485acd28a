/*
 * Classifies a code point as right to left, neutral or left to right by binary search in two
 * sorted tables of inclusive ranges. The right-to-left table is checked first, and anything found
 * in neither table counts as left to right. The first-character helper combines a leading
 * surrogate pair into one code point before classifying it.
 */
#include "Ruk/UI/TextLayout/BidiClass.h"

#include <algorithm>
#include <array>

namespace {

// Both bounds are inclusive; a single code point is a range with First equal to Last.
struct TRange {
  char32_t First;
  char32_t Last;
};

// Scripts written right to left (Hebrew, Arabic, Syriac, Thaana, NKo,
// Samaritan, Mandaic, their presentation forms and the historic scripts of
// the supplementary planes), without the Arabic digits, which are weak.
constexpr std::array kRightToLeft{
    TRange{0x0590, 0x05FF}, TRange{0x0608, 0x0608}, TRange{0x060B, 0x060B}, TRange{0x060D, 0x060D},
    TRange{0x061B, 0x064A}, TRange{0x066D, 0x066F}, TRange{0x0671, 0x06D5}, TRange{0x06E5, 0x06E6},
    TRange{0x06EE, 0x06EF}, TRange{0x06FA, 0x0710}, TRange{0x0712, 0x072F}, TRange{0x074D, 0x07A5},
    TRange{0x07B1, 0x07EA}, TRange{0x07F4, 0x07F5}, TRange{0x07FA, 0x0815}, TRange{0x081A, 0x081A},
    TRange{0x0824, 0x0824}, TRange{0x0828, 0x0828}, TRange{0x0830, 0x0858}, TRange{0x085E, 0x08D2},
    TRange{0x200F, 0x200F}, TRange{0xFB1D, 0xFB1D}, TRange{0xFB1F, 0xFB28}, TRange{0xFB2A, 0xFDFF},
    TRange{0xFE70, 0xFEFE}, TRange{0x10800, 0x10FFF}, TRange{0x1E800, 0x1EFFF}};

// Characters without a strong direction: controls, spaces, digits,
// punctuation and symbols of the common blocks, combining marks.
constexpr std::array kNeutral{
    TRange{0x0000, 0x0040}, TRange{0x005B, 0x0060}, TRange{0x007B, 0x00A9}, TRange{0x00AB, 0x00B4},
    TRange{0x00B6, 0x00B9}, TRange{0x00BB, 0x00BF}, TRange{0x00D7, 0x00D7}, TRange{0x00F7, 0x00F7},
    TRange{0x02B9, 0x02BA}, TRange{0x02C2, 0x02CF}, TRange{0x02D2, 0x02DF}, TRange{0x02E5, 0x02ED},
    TRange{0x02EF, 0x036F}, TRange{0x0600, 0x0607}, TRange{0x0609, 0x060A}, TRange{0x060C, 0x060C},
    TRange{0x060E, 0x061A}, TRange{0x064B, 0x066C}, TRange{0x0670, 0x0670}, TRange{0x06D6, 0x06E4},
    TRange{0x06E7, 0x06ED}, TRange{0x06F0, 0x06F9}, TRange{0x2000, 0x200E}, TRange{0x2010, 0x2070},
    TRange{0x2074, 0x207E}, TRange{0x2080, 0x208E}, TRange{0x20A0, 0x20FF}, TRange{0x2100, 0x2101},
    TRange{0x2103, 0x2106}, TRange{0x2108, 0x2109}, TRange{0x2190, 0x2335}, TRange{0x237B, 0x2394},
    TRange{0x2396, 0x24FF}, TRange{0x2500, 0x27FF}, TRange{0x2900, 0x2BFF}, TRange{0x2E00, 0x2E7F},
    TRange{0x3000, 0x3004}, TRange{0x3008, 0x3020}, TRange{0x3030, 0x3030}, TRange{0x303D, 0x303F},
    TRange{0xFD3E, 0xFD3F}, TRange{0xFE00, 0xFE6F}, TRange{0xFEFF, 0xFEFF}, TRange{0xFF00, 0xFF20},
    TRange{0xFF3B, 0xFF40}, TRange{0xFF5B, 0xFF65}, TRange{0xFFE0, 0xFFFF}, TRange{0x1F000, 0x1FAFF}};

template <size_t N>
bool InRanges(const std::array<TRange, N>& ranges, char32_t c) {
  // upper_bound finds the first range starting above c, so its predecessor is the only one that
  // can contain c; this needs each table sorted by First with no overlapping ranges. For c =
  // 0x0600, the predecessor is {0x0590, 0x05FF}, and 0x0600 lies beyond its Last, so the result is
  // false.
  auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                             [](char32_t value, const TRange& range) { return value < range.First; });
  return it != ranges.begin() && c <= std::prev(it)->Last;
}

}  // namespace

TRukTextDirection rukCharacterDirection(char32_t c) {
  // Because of this order, a code point listed in both tables, such as 0xFD3E, counts as right to
  // left.
  if (InRanges(kRightToLeft, c)) return TRukTextDirection::RightToLeft;
  if (InRanges(kNeutral, c)) return TRukTextDirection::Neutral;
  return TRukTextDirection::LeftToRight;
}

TRukTextDirection rukFirstCharacterDirection(std::u16string_view text) {
  // An empty text has no first character and is treated as neutral.
  if (text.empty()) return TRukTextDirection::Neutral;
  char32_t c = text[0];
  // For example, 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which
  // falls in a neutral range. A high surrogate with no low one after it keeps its own value, which
  // is in neither table, so it answers LeftToRight.
  if (c >= 0xD800 && c <= 0xDBFF && text.size() > 1 && text[1] >= 0xDC00 && text[1] <= 0xDFFF)
    c = 0x10000 + ((c - 0xD800) << 10) + (text[1] - 0xDC00);
  return rukCharacterDirection(c);
}
