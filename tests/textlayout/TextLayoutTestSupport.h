#pragma once
// Shared fixtures of the text layout tests: the fixed-pitch font and a
// compact description of a block list.
#include <string>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/TextLayout/TextLayout.h"

// Tahoma 9 pt at 96 dpi in the fixed-pitch font: characters 7 px wide,
// 12 px high with a descent of 3 (ascent 9) and a leading of 1 (rows 13 px).
inline TRukTextFont TestFont() {
  TRukTextFont font;
  font.Size = 9;
  font.Color = clBlack;
  return font;
}
constexpr int kCharWidth = 7;
constexpr int kLineHeight = 13;
constexpr int kAscent = 9;

inline TRukTextImportSettings AllImports() { return TRukTextImportSettings::All(); }

// "word", "_" for a space, "/" for a line break, "<b>" / "</b>" for tags,
// "<size=20>", "<size*1.5>", "<color=RRGGBB>", "<fill=...>", "<link=target>".
std::string DescribeBlocks(const TRukTextLayoutBlockList& blocks);
