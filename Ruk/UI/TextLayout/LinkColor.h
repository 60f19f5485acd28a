#pragma once
// The colour of hyperlinks in formatted text, derived from the text colour
// in hue, saturation and lightness (each on a 0..255 scale).
#include <cstdint>

struct TRukHSL {
  int H = 0;
  int S = 0;
  int L = 0;
};

// rgb is 0x00BBGGRR.
TRukHSL rukRGBToHSL(uint32_t rgb);
uint32_t rukHSLToRGB(const TRukHSL& hsl);

// A blue hue, at least moderately saturated and neither too dark nor too
// light, so that a link stands out from text of any colour.
uint32_t rukLinkColorFromTextColor(uint32_t textRgb);
