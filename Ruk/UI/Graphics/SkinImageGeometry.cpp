/*
 * Turns a skin frame and a target rectangle into a list of parts, each pairing a destination
 * rectangle with the frame-relative rectangle drawn into it, plus tile and centre flags.
 * rukSkinImageParts picks the whole, nine-part or five-part cut from layout.Sizing. Each cut
 * computes spans per axis and appends parts through AddPart, which drops any part with no area.
 * rukSkinImageMapPoint walks the same list backwards to find the frame pixel under a point, and
 * rukTileParts splits one tiled part into source-sized pieces for drawing.
 */
#include "Ruk/UI/Graphics/SkinImageGeometry.h"

#include <algorithm>

namespace {
struct TSpan {
  int32_t From = 0, To = 0;
};

// Dropping empty parts here keeps them out of drawing and out of the divisions in
// rukSkinImageMapPoint.
void AddPart(std::vector<TRukSkinImagePart>& parts, const TRukRect& target, const TRukRect& source, bool tile,
             bool center = false) {
  if (target.IsEmpty() || source.IsEmpty()) return;
  parts.push_back({target, source, tile, center});
}

// Three spans along one axis: fixed start, stretched middle, fixed end. The
// fixed sizes shrink in proportion when the target is shorter than both.
void CutAxis(int32_t frameLength, int32_t first, int32_t last, int32_t from, int32_t to, TSpan source[3],
             TSpan target[3]) {
  // Clamping last against what first leaves keeps the three source spans ordered and
  // non-overlapping: a 20-pixel frame with margins 15 and 15 becomes 15 and 5.
  first = std::clamp(first, 0, frameLength);
  last = std::clamp(last, 0, frameLength - first);
  int32_t length = to - from;
  int32_t targetFirst = first, targetLast = last;
  // Example: a 30-pixel frame with margins 10 and 10 drawn into 15 pixels gives targetFirst = 15 *
  // 10 / 20 = 7 and targetLast = 8, so the middle target is empty and AddPart drops it; the 64-bit
  // product avoids overflow on long targets.
  if (first + last > length) {
    targetFirst = first + last > 0 ? static_cast<int32_t>(static_cast<int64_t>(length) * first / (first + last)) : 0;
    targetLast = length - targetFirst;
  }
  source[0] = {0, first};
  source[1] = {first, frameLength - last};
  source[2] = {frameLength - last, frameLength};
  target[0] = {from, from + targetFirst};
  target[1] = {from + targetFirst, to - targetLast};
  target[2] = {to - targetLast, to};
}

void NineParts(std::vector<TRukSkinImagePart>& parts, const TRukSkinImagePartLayout& layout, const TRukRect& target,
               int32_t frameWidth, int32_t frameHeight) {
  TSpan sx[3], tx[3], sy[3], ty[3];
  CutAxis(frameWidth, layout.Margins.Left, layout.Margins.Right, target.Left, target.Right, sx, tx);
  CutAxis(frameHeight, layout.Margins.Top, layout.Margins.Bottom, target.Top, target.Bottom, sy, ty);
  bool tile = layout.Stretch == TRukSkinImageStretch::Tile;
  // Edges and corners are appended row by row, top to bottom and left to right, skipping the
  // centre cell; all nine share the tile choice.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      if (row != 1 || col != 1)
        AddPart(parts, rukRect(tx[col].From, ty[row].From, tx[col].To, ty[row].To),
                rukRect(sx[col].From, sy[row].From, sx[col].To, sy[row].To), tile);
  // The centre goes last and is the only part marked Center.
  AddPart(parts, rukRect(tx[1].From, ty[1].From, tx[1].To, ty[1].To),
          rukRect(sx[1].From, sy[1].From, sx[1].To, sy[1].To), tile, true);
}

// Five spans along the axis of five-part drawing: in the frame [0, A] fixed,
// the gap [A, A + B], the fixed middle [A + B, C], the gap [C, C + D] and the
// fixed end [C + D, W]. Stops are clamped to the frame.
void FiveSpans(const TRukFivePartStops& stops, int32_t frameLength, int32_t from, int32_t to, TSpan source[5],
               TSpan target[5]) {
  // The gap flags come from the stored B and D before clamping and decide where the fixed middle
  // sits in the target.
  bool gapBefore = stops.B > 0, gapAfter = stops.D > 0;
  int32_t a = std::clamp(stops.A, 0, frameLength);
  int32_t b = std::clamp(stops.B, 0, frameLength - a);
  int32_t c = std::clamp(stops.C, a + b, frameLength);
  int32_t d = std::clamp(stops.D, 0, frameLength - c);
  int32_t middle = c - a - b;
  int32_t endLength = frameLength - c - d;
  source[0] = {0, a};
  source[1] = {a, a + b};
  source[2] = {a + b, c};
  source[3] = {c, c + d};
  source[4] = {c + d, frameLength};

  // start and end bound the room between the fixed ends; on a too-short target start stops at to
  // and end never precedes start, so the five targets stay ordered.
  int32_t start = std::min(from + a, to);
  int32_t end = std::max(to - endLength, start);
  int32_t middleFrom = start, middleTo = end;
  // Example: frame 100 with stops 20, 10, 60, 10 into target 0 to 200 gives start 20, end 170,
  // middle 30 and sum 30 + 160 - 30 = 160, so the middle lands at 80 to 110, centred between start
  // + B and end - D, and each gap stretches to 60.
  if (gapBefore && gapAfter) {
    int32_t sum = (start + b) + (end - d) - middle;
    middleFrom = sum / 2;  // an odd remainder is dropped, rounding toward zero
    middleTo = middleFrom + middle;
  } else if (gapAfter) {
    middleTo = start + middle;
  } else if (gapBefore) {
    middleFrom = end - middle;
  }
  // These clamps keep the middle inside start to end when the fixed middle is wider than the room
  // left.
  middleFrom = std::clamp(middleFrom, start, end);
  middleTo = std::clamp(middleTo, middleFrom, end);
  target[0] = {from, start};
  target[1] = {start, middleFrom};
  target[2] = {middleFrom, middleTo};
  target[3] = {middleTo, end};
  target[4] = {end, to};
}

void FiveParts(std::vector<TRukSkinImagePart>& parts, const TRukSkinImagePartLayout& layout, const TRukRect& target,
               int32_t frameWidth, int32_t frameHeight) {
  bool horizontal = layout.Direction == TRukSkinImageDirection::Horizontal;
  TSpan source[5], spans[5];
  if (horizontal)
    FiveSpans(layout.Stops, frameWidth, target.Left, target.Right, source, spans);
  else
    FiveSpans(layout.Stops, frameHeight, target.Top, target.Bottom, source, spans);
  bool tile = layout.Stretch == TRukSkinImageStretch::Tile;
  for (int i = 0; i < 5; ++i) {
    // Each span covers the whole cross axis of both the target and the frame.
    if (horizontal)
      AddPart(parts, rukRect(spans[i].From, target.Top, spans[i].To, target.Bottom),
              rukRect(source[i].From, 0, source[i].To, frameHeight), tile);
    else
      AddPart(parts, rukRect(target.Left, spans[i].From, target.Right, spans[i].To),
              rukRect(0, source[i].From, frameWidth, source[i].To), tile);
  }
}

void WholePart(std::vector<TRukSkinImagePart>& parts, const TRukSkinImagePartLayout& layout, const TRukRect& target,
               int32_t frameWidth, int32_t frameHeight) {
  TRukRect source = rukRect(0, 0, frameWidth, frameHeight);
  // Stretch and tile both cover the whole target with the whole frame.
  if (layout.Stretch != TRukSkinImageStretch::Center) {
    AddPart(parts, target, source, layout.Stretch == TRukSkinImageStretch::Tile);
    return;
  }
  // Centre mode keeps the frame at natural size and never tiles: a 140-pixel frame in a 100-pixel
  // target gets left = -20, so target x 0 to 100 shows source x 20 to 120.
  int32_t left = target.Left + (target.Width() - frameWidth) / 2;
  int32_t top = target.Top + (target.Height() - frameHeight) / 2;
  TRukRect placed = rukRect(left, top, left + frameWidth, top + frameHeight);
  TRukRect visible = rukRectIntersect(placed, target);
  AddPart(parts, visible, rukRectOffset(visible, -left, -top), false);
}
}  // namespace

std::vector<TRukSkinImagePart> rukSkinImageParts(const TRukSkinImagePartLayout& layout, const TRukRect& target,
                                                 int32_t frameWidth, int32_t frameHeight) {
  std::vector<TRukSkinImagePart> parts;
  // An empty target, a frame with no area or a Sizing outside the three cases gives no parts.
  if (target.IsEmpty() || frameWidth <= 0 || frameHeight <= 0) return parts;
  switch (layout.Sizing) {
    case TRukSkinImageSizing::NinePart: NineParts(parts, layout, target, frameWidth, frameHeight); break;
    case TRukSkinImageSizing::FivePart: FiveParts(parts, layout, target, frameWidth, frameHeight); break;
    case TRukSkinImageSizing::Whole: WholePart(parts, layout, target, frameWidth, frameHeight); break;
  }
  return parts;
}

bool rukSkinImageMapPoint(const std::vector<TRukSkinImagePart>& parts, int32_t x, int32_t y, int32_t& frameX,
                          int32_t& frameY) {
  // Parts are tried in list order; the first whose target holds the point wins.
  for (const TRukSkinImagePart& part : parts) {
    if (!part.Target.Contains(TRukPoint{x, y})) continue;
    int64_t dx = x - part.Target.Left, dy = y - part.Target.Top;
    // Tiled parts repeat the source: dx 130 over a 50-pixel source gives 130 % 50 = 30. Stretched
    // parts scale in 64 bits and truncate: dx 130 in a 200-pixel target over a 50-pixel source
    // gives 130 * 50 / 200 = 32.
    if (part.Tile) {
      frameX = part.Source.Left + static_cast<int32_t>(dx % part.Source.Width());
      frameY = part.Source.Top + static_cast<int32_t>(dy % part.Source.Height());
    } else {
      frameX = part.Source.Left + static_cast<int32_t>(dx * part.Source.Width() / part.Target.Width());
      frameY = part.Source.Top + static_cast<int32_t>(dy * part.Source.Height() / part.Target.Height());
    }
    return true;
  }
  return false;
}

std::vector<TRukSkinImagePart> rukTileParts(const TRukRect& target, const TRukRect& source) {
  std::vector<TRukSkinImagePart> tiles;
  int32_t w = source.Width(), h = source.Height();
  if (w <= 0 || h <= 0 || target.IsEmpty()) return tiles;
  // Rows and columns advance by the source size and the last ones are cut: width 100 with a
  // 30-pixel source gives columns 30, 30, 30 and 10.
  for (int32_t y = target.Top; y < target.Bottom; y += h) {
    int32_t rowHeight = std::min(h, target.Bottom - y);
    for (int32_t x = target.Left; x < target.Right; x += w) {
      int32_t columnWidth = std::min(w, target.Right - x);
      // Every tile's source starts at the source corner and matches the tile's size, so tiles are
      // drawn 1:1 and carry no Tile flag.
      tiles.push_back({rukRect(x, y, x + columnWidth, y + rowHeight),
                       rukRect(source.Left, source.Top, source.Left + columnWidth, source.Top + rowHeight), false});
    }
  }
  return tiles;
}
