#pragma once
// Frame states of skin images: what a region of pixels needs to be drawn.
#include <cstdint>

#include "Ruk/UI/Graphics/Geometry.h"
#include "Ruk/UI/Graphics/SkinImageBitsStorage.h"

// State values: transparent, needs blending, opaque, or (at or above
// kRukFrameStateColorBase) the region's one colour as 0xAARRGGBB.
constexpr uint32_t kRukFrameStateTransparent = 0;
constexpr uint32_t kRukFrameStateBlend = 1;
constexpr uint32_t kRukFrameStateOpaque = 2;
constexpr uint32_t kRukFrameStateColorBase = 0x1000000;

inline bool rukFrameStateIsColor(uint32_t state) { return state >= kRukFrameStateColorBase; }

class TRukSkinImageAnalyzer {
 public:
  // `pixels` holds rows of `stride` pixels; `area` must lie inside them.
  static uint32_t Analyze(const uint32_t* pixels, int32_t stride, const TRukRect& area);
  // Settles an undetermined alpha format from the whole picture; a picture
  // without any alpha gets the magenta key. Returns the settled format.
  static TRukAlphaFormat SettleAlphaFormat(uint32_t* pixels, size_t count, bool& changedPixels);
};
