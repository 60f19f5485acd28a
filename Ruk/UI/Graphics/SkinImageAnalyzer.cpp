/*
 * Classifies a rectangle of pixels as transparent, needing blending, opaque, or a single colour,
 * and settles an undetermined alpha format by analysing the whole picture as one row. A picture
 * whose alpha is zero everywhere is taken to have no alpha channel: its magenta pixels become
 * transparent and all others opaque.
 */
#include "Ruk/UI/Graphics/SkinImageAnalyzer.h"

namespace {
constexpr uint32_t kMagenta = 0x00FF00FF;
constexpr uint32_t kColorMask = 0x00FFFFFF;
}  // namespace

// Any alpha differing from the first pixel's returns Blend at once. Uniform alpha 0 is transparent
// whatever the colours; uniform alpha with differing colours is opaque at 255 and blend otherwise;
// identical pixels return the pixel itself, which counts as a colour state because alpha 1 or more
// puts it at or above 0x1000000.
uint32_t TRukSkinImageAnalyzer::Analyze(const uint32_t* pixels, int32_t stride, const TRukRect& area) {
  if (area.IsEmpty()) return kRukFrameStateTransparent;
  const uint32_t first = pixels[static_cast<size_t>(area.Top) * stride + area.Left];
  const uint32_t alpha = first >> 24;
  bool colorsDiffer = false;
  for (int32_t y = area.Top; y < area.Bottom; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * stride;
    for (int32_t x = area.Left; x < area.Right; ++x) {
      uint32_t pixel = row[x];
      if ((pixel >> 24) != alpha) return kRukFrameStateBlend;
      colorsDiffer = colorsDiffer || pixel != first;
    }
  }
  if (alpha == 0) return kRukFrameStateTransparent;
  if (colorsDiffer) return alpha == 255 ? kRukFrameStateOpaque : kRukFrameStateBlend;
  return first;
}

TRukAlphaFormat TRukSkinImageAnalyzer::SettleAlphaFormat(uint32_t* pixels, size_t count, bool& changedPixels) {
  changedPixels = false;
  if (count == 0) return TRukAlphaFormat::None;
  int32_t stride = static_cast<int32_t>(count);  // the picture as one row
  uint32_t state = Analyze(pixels, stride, rukRect(0, 0, stride, 1));
  if (state == kRukFrameStateTransparent) {
    bool keyed = false;
    for (size_t i = 0; i < count; ++i) {
      // Magenta is matched on colour only, whatever the alpha byte, and becomes fully transparent
      // black.
      if ((pixels[i] & kColorMask) == kMagenta) {
        pixels[i] = 0;
        keyed = true;
      } else {
        pixels[i] |= 0xFF000000u;
      }
    }
    // Reported as changed even with nothing keyed, because every other pixel had its alpha forced
    // to 255.
    changedPixels = true;
    return keyed ? TRukAlphaFormat::WithAlpha : TRukAlphaFormat::None;
  }
  // A uniformly opaque picture needs no alpha channel.
  if (state == kRukFrameStateOpaque || (rukFrameStateIsColor(state) && (state >> 24) == 255))
    return TRukAlphaFormat::None;
  return TRukAlphaFormat::WithAlpha;
}
