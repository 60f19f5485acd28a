/*
 * Converts between 0x00BBGGRR colours and HSL on a 0..255 scale. It derives a link colour from the
 * text colour by fixing the hue, raising the saturation and bounding the lightness.
 */
#include "Ruk/UI/TextLayout/LinkColor.h"

#include <algorithm>
#include <cmath>

#include "Ruk/UI/TextLayout/TextColors.h"

namespace {

double HueToChannel(double p, double q, double t) {
  // Wraps t into 0..1 after the hue offsets of plus and minus a third.
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 1.0 / 2) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

int ToByte(double value) { return std::clamp(static_cast<int>(std::lround(value * 255)), 0, 255); }

}  // namespace

TRukHSL rukRGBToHSL(uint32_t rgb) {
  const double r = rukRed(rgb) / 255.0, g = rukGreen(rgb) / 255.0, b = rukBlue(rgb) / 255.0;
  const double maxC = std::max({r, g, b}), minC = std::min({r, g, b});
  const double l = (maxC + minC) / 2;
  double h = 0, s = 0;
  const double delta = maxC - minC;
  if (delta > 0) {
    s = l > 0.5 ? delta / (2 - maxC - minC) : delta / (maxC + minC);
    // Adding 6 when green is below blue keeps a hue in the red sector nonnegative before the
    // division by 6.
    if (maxC == r) h = (g - b) / delta + (g < b ? 6 : 0);
    else if (maxC == g) h = (b - r) / delta + 2;
    else h = (r - g) / delta + 4;
    h /= 6;
  }
  return {ToByte(h) % 256, ToByte(s), ToByte(l)};
}

uint32_t rukHSLToRGB(const TRukHSL& hsl) {
  const double h = hsl.H / 255.0, s = hsl.S / 255.0, l = hsl.L / 255.0;
  // Without saturation every channel equals the lightness.
  if (s <= 0) {
    const int v = ToByte(l);
    return uint32_t(rukRGB(v, v, v));
  }
  const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const double p = 2 * l - q;
  return uint32_t(rukRGB(ToByte(HueToChannel(p, q, h + 1.0 / 3)), ToByte(HueToChannel(p, q, h)),
                         ToByte(HueToChannel(p, q, h - 1.0 / 3))));
}

uint32_t rukLinkColorFromTextColor(uint32_t textRgb) {
  TRukHSL hsl = rukRGBToHSL(textRgb);
  // For black text, H 154 with S raised to 154 and L raised to 100 gives RGB 40, 85, 160.
  hsl.H = 154;
  hsl.S = std::max(hsl.S, 154);
  hsl.L = std::clamp(hsl.L, 100, 200);
  return rukHSLToRGB(hsl);
}
