#pragma once
// How a frame is cut into parts and where each part lands in a target
// rectangle: whole, nine-part and five-part drawing, with stretch, tile or
// centre. Sources are relative to the frame's top-left corner.
#include <cstdint>
#include <vector>

#include "Ruk/UI/Graphics/Geometry.h"

enum class TRukSkinImageSizing { Whole = 0, NinePart = 1, FivePart = 2 };
enum class TRukSkinImageStretch { Stretch = 0, Tile = 1, Center = 2 };
enum class TRukSkinImageDirection { Horizontal = 0, Vertical = 1 };

struct TRukFivePartStops {
  int32_t A = 0, B = 0, C = 0, D = 0;
  bool operator==(const TRukFivePartStops&) const = default;
};

struct TRukSkinImagePart {
  TRukRect Target;
  TRukRect Source;
  bool Tile = false;
  bool Center = false;  // the centre of a nine-part cut (drawn by the centre state)
};

struct TRukSkinImagePartLayout {
  TRukSkinImageSizing Sizing = TRukSkinImageSizing::Whole;
  TRukSkinImageStretch Stretch = TRukSkinImageStretch::Stretch;
  TRukMargins Margins;
  TRukFivePartStops Stops;
  TRukSkinImageDirection Direction = TRukSkinImageDirection::Horizontal;
};

// Parts with an empty target or source are left out.
std::vector<TRukSkinImagePart> rukSkinImageParts(const TRukSkinImagePartLayout& layout, const TRukRect& target,
                                                 int32_t frameWidth, int32_t frameHeight);

// The frame pixel under (x, y) of the target, or false when no part holds it.
bool rukSkinImageMapPoint(const std::vector<TRukSkinImagePart>& parts, int32_t x, int32_t y, int32_t& frameX,
                          int32_t& frameY);

// Tiles of `source` size laid from the target's top-left corner, the last
// ones cut; zero-size sources give none.
std::vector<TRukSkinImagePart> rukTileParts(const TRukRect& target, const TRukRect& source);
