/*
 * Tests the geometry that splits a target rectangle into pairs of source and target parts for
 * five-part, nine-part, tiled and centred drawing. It also tests how TRukSkinImage picks its
 * sizing, hit-tests by mask, classifies frames into states and turns a frame into a draw plan.
 * rukSkinImageParts takes a layout, a target, and the frame's width and height. Its results are
 * reduced to target lists by Targets so that a whole layout is checked in one comparison. The
 * later tests go through TRukSkinImage members rather than the free functions.
 */
#include <gtest/gtest.h>

#include "Ruk/UI/Graphics/SkinImage.h"
#include "Ruk/UI/Graphics/SkinImageGeometry.h"
#include "SkinTestImages.h"

namespace {
// Keeps only the targets, so a case lists the rectangles where parts land and ignores where they
// are read from.
std::vector<TRukRect> Targets(const std::vector<TRukSkinImagePart>& parts) {
  std::vector<TRukRect> rects;
  for (const auto& part : parts) rects.push_back(part.Target);
  return rects;
}

// Sets only Sizing and Stops; every other layout field keeps its default.
TRukSkinImagePartLayout FivePart(TRukFivePartStops stops) {
  TRukSkinImagePartLayout layout;
  layout.Sizing = TRukSkinImageSizing::FivePart;
  layout.Stops = stops;
  return layout;
}
}  // namespace

// With both gaps zero, the parts are the start [0,2], the middle source [2,7) stretched over the
// target's spare width to [2,27), and the 3-wide end placed flush right at [27,30).
TEST(SkinImageGeometry, FivePartWithoutGapsIsThreeParts) {
  // Frame 10 wide: fixed [0,2], middle [2,7], fixed [7,10].
  auto parts = rukSkinImageParts(FivePart({2, 0, 7, 0}), rukRect(0, 0, 30, 4), 10, 4);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(Targets(parts), (std::vector<TRukRect>{{0, 0, 2, 4}, {2, 0, 27, 4}, {27, 0, 30, 4}}));
  EXPECT_EQ(parts[1].Source, rukRect(2, 0, 7, 4));
}

TEST(SkinImageGeometry, FivePartPlacesTheFixedMiddle) {
  // Frame 12: [0,2] fixed, gap [2,4], middle [4,8], gap [8,9], end [9,12].
  struct TCase {
    TRukFivePartStops stops;
    std::vector<TRukRect> targets;
  } cases[] = {
      {{2, 2, 8, 1}, {{0, 0, 2, 1}, {2, 0, 18, 1}, {18, 0, 22, 1}, {22, 0, 37, 1}, {37, 0, 40, 1}}},
      {{2, 0, 6, 1}, {{0, 0, 2, 1}, {2, 0, 6, 1}, {6, 0, 35, 1}, {35, 0, 40, 1}}},
      {{2, 2, 8, 0}, {{0, 0, 2, 1}, {2, 0, 32, 1}, {32, 0, 36, 1}, {36, 0, 40, 1}}},
  };
  // In the first case the two gaps share 40 - 2 - 4 - 3 = 31 pixels as 16 and 15, which puts the
  // fixed middle at [18,22). A zero gap drops its part and pushes the middle against the other
  // fixed piece: for {2,0,6,1} the middle is [2,6) and the end is 5 wide at [35,40); for {2,2,8,0}
  // the end is 4 wide at [36,40) and the middle sits at [32,36).
  for (const TCase& c : cases) {
    auto parts = rukSkinImageParts(FivePart(c.stops), rukRect(0, 0, 40, 1), 12, 1);
    EXPECT_EQ(Targets(parts), c.targets) << c.stops.B << " " << c.stops.D;
  }
}

// The margins read as left 2, top 3, right 4, bottom 5. The target centre is (10+2, 10+3, 60-4,
// 40-5), and the source centre on the 10 x 12 frame is (2, 3, 10-4, 12-5). The first part is the
// top-left corner.
TEST(SkinImageGeometry, NinePartKeepsCornersAndPutsTheCentreLast) {
  TRukSkinImagePartLayout layout;
  layout.Sizing = TRukSkinImageSizing::NinePart;
  layout.Margins = {2, 3, 4, 5};
  auto parts = rukSkinImageParts(layout, rukRect(10, 10, 60, 40), 10, 12);
  ASSERT_EQ(parts.size(), 9u);
  EXPECT_TRUE(parts.back().Center);
  EXPECT_EQ(parts.back().Target, rukRect(12, 13, 56, 35));
  EXPECT_EQ(parts.back().Source, rukRect(2, 3, 6, 7));
  EXPECT_EQ(parts.front().Target, rukRect(10, 10, 12, 13));
  // A target narrower than both margins shares its width between them.
  auto narrow = rukSkinImageParts(layout, rukRect(0, 0, 3, 40), 10, 12);
  for (const auto& part : narrow) EXPECT_LE(part.Target.Right, 3);
}

TEST(SkinImageGeometry, MarginsLargerThanTheFrameAreClamped) {
  TRukSkinImagePartLayout layout;
  layout.Sizing = TRukSkinImageSizing::NinePart;
  layout.Margins = {100, 100, 100, 100};
  // Margins of 100 on a 4 x 4 frame must not make any source part read outside columns 0 to 4.
  for (const auto& part : rukSkinImageParts(layout, rukRect(0, 0, 20, 20), 4, 4)) {
    EXPECT_GE(part.Source.Left, 0);
    EXPECT_LE(part.Source.Right, 4);
  }
}

TEST(SkinImageGeometry, TilesAreCutAtTheEndAndZeroSizeGivesNone) {
  // The 4 x 2 source repeats at x = 0, 4 and 8 and at y = 0 and 2, giving 3 x 2 = 6 tiles row by
  // row. The last column is cut to width 2 (source right edge 7), and the last row is cut to
  // height 1.
  auto tiles = rukTileParts(rukRect(0, 0, 10, 3), rukRect(5, 5, 9, 7));
  ASSERT_EQ(tiles.size(), 6u);
  EXPECT_EQ(tiles[2].Target, rukRect(8, 0, 10, 2));
  EXPECT_EQ(tiles[2].Source, rukRect(5, 5, 7, 7));
  EXPECT_EQ(tiles[5].Target, rukRect(8, 2, 10, 3));
  // A source of zero width would give endless tiles, so no tiles are expected.
  EXPECT_TRUE(rukTileParts(rukRect(0, 0, 10, 3), rukRect(5, 5, 5, 9)).empty());
}

TEST(SkinImageGeometry, CentredWholeFrameIsClippedToTheTarget) {
  TRukSkinImagePartLayout layout;
  layout.Stretch = TRukSkinImageStretch::Center;
  // The 8 x 8 frame is taller than needed but wider than the target. Vertically it is centred at
  // (20 - 8) / 2 = 6, and horizontally only its middle columns 2 to 6 are kept to fill the 4-wide
  // target.
  auto parts = rukSkinImageParts(layout, rukRect(0, 0, 4, 20), 8, 8);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].Target, rukRect(0, 6, 4, 14));
  EXPECT_EQ(parts[0].Source, rukRect(2, 0, 6, 8));
}

// Any nonzero margin selects nine-part. Stops select five-part only once a gap is nonzero. Mode 1
// forces nine-part and mode 2 forces five-part, but mode 2 with empty stops gives whole sizing
// even though the margins are still set.
TEST(SkinImageGeometry, SizingIsChosenFromModeStopsAndMargins) {
  TRukSkinImage image;
  EXPECT_EQ(image.EffectiveSizing(), TRukSkinImageSizing::Whole);
  image.SetMargins({1, 0, 0, 0});
  EXPECT_EQ(image.EffectiveSizing(), TRukSkinImageSizing::NinePart);
  image.SetFivePartStops({1, 0, 2, 0});
  EXPECT_EQ(image.EffectiveSizing(), TRukSkinImageSizing::NinePart);  // B and D both 0
  image.SetFivePartStops({1, 1, 2, 0});
  EXPECT_EQ(image.EffectiveSizing(), TRukSkinImageSizing::FivePart);
  image.SetSizingMode(1);
  EXPECT_EQ(image.EffectiveSizing(), TRukSkinImageSizing::NinePart);
  image.SetSizingMode(2);
  EXPECT_EQ(image.EffectiveSizing(), TRukSkinImageSizing::FivePart);
  image.SetFivePartStops({});
  EXPECT_EQ(image.EffectiveSizing(), TRukSkinImageSizing::Whole);
}

TEST(SkinImageGeometry, HitTestByMaskFollowsTheStretchedFrame) {
  TRukSkinImage image;
  // Two frames of 4 x 4; frame 1 is opaque in its left half only.
  FillImage(image, 8, 4, [](int32_t x, int32_t) { return x >= 4 && x < 6 ? 0xFF000000u : 0x10000000u; });
  image.SetFrameCount(2);
  image.SetHitTestMode(TRukHitTestMode::ByMask);
  image.SetHitTestFrame(1);
  // A 40-wide target is a scale of 10, so frame columns 0 and 1 cover x 100 to 119. That is why
  // 119 hits and 121 misses, while 99 lies outside the target.
  TRukRect target = rukRect(100, 100, 140, 140);
  EXPECT_TRUE(image.HitTest(target, 101, 139));
  EXPECT_TRUE(image.HitTest(target, 119, 120));
  EXPECT_FALSE(image.HitTest(target, 121, 120));
  EXPECT_FALSE(image.HitTest(target, 99, 120));
  EXPECT_FALSE(image.HitTest(rukRect(0, 0, 0, 0), 0, 0));
  // All and None ignore both the mask and the target: (0,0) hits in All mode although it lies
  // outside the target.
  image.SetHitTestMode(TRukHitTestMode::All);
  EXPECT_TRUE(image.HitTest(target, 0, 0));
  image.SetHitTestMode(TRukHitTestMode::None);
  EXPECT_FALSE(image.HitTest(target, 101, 101));
}

TEST(SkinImageStates, FrameAndCentreStates) {
  TRukSkinImage image;
  // Four 4 x 4 frames: transparent; one colour; opaque with a transparent
  // centre; half-transparent border around an opaque one-colour centre.
  FillImage(image, 16, 4, [](int32_t x, int32_t y) -> uint32_t {
    int frame = x / 4, fx = x % 4;
    bool center = fx >= 1 && fx <= 2 && y >= 1 && y <= 2;
    switch (frame) {
      case 0: return 0;
      case 1: return 0xFF112233;
      case 2: return center ? 0xFF000000u : 0xFFFFFFFFu;
      default: return center ? 0xFF445566 : 0x40000000u;
    }
  });
  image.SetFrameCount(4);
  image.SetMargins({1, 1, 1, 1});
  // State 0 marks a transparent frame and a one-colour frame returns its colour. The opaque
  // two-colour frame 2 gives 2, and frame 3, which mixes alpha, gives 1. A centre that is one
  // colour reports that colour.
  EXPECT_EQ(image.GetFrameState(0), 0u);
  EXPECT_EQ(image.GetFrameState(1), 0xFF112233u);
  EXPECT_EQ(image.GetFrameState(2), 2u);
  EXPECT_EQ(image.GetCenterState(2), 0xFF000000u);
  EXPECT_EQ(image.GetFrameState(3), 1u);
  EXPECT_EQ(image.GetCenterState(3), 0xFF445566u);
  image.SetMargins({});  // whole sizing: centre states equal the frame states
  EXPECT_EQ(image.GetCenterState(3), 1u);
}

TEST(SkinImageStates, PictureWithoutAlphaGetsTheMagentaKey) {
  TRukSkinImage image;
  // Every pixel has alpha 0. After analysis the format becomes WithAlpha, the magenta pixel turns
  // fully transparent and the other pixel becomes opaque.
  FillImage(image, 2, 1, [](int32_t x, int32_t) { return x ? 0x00FF00FFu : 0x00123456u; });
  image.GetFrameState(0);
  EXPECT_EQ(image.AlphaFormat(), TRukAlphaFormat::WithAlpha);
  EXPECT_EQ(image.PixelsForRead()[0], 0xFF123456u);
  EXPECT_EQ(image.PixelsForRead()[1], 0u);

  TRukSkinImage opaque;
  FillImage(opaque, 2, 1, [](int32_t x, int32_t) { return x ? 0xFF00FF00u : 0xFF123456u; });
  opaque.GetFrameState(0);
  EXPECT_EQ(opaque.AlphaFormat(), TRukAlphaFormat::None);
}

TEST(SkinImageDrawPlan, FramesBecomeFillsCopiesOrBlends) {
  TRukSkinImage image;
  FillImage(image, 3, 1, [](int32_t x, int32_t) { return x == 0 ? 0u : x == 1 ? 0xFF00FF00u : 0x80200000u; });
  image.SetFrameCount(3);
  // The three 1 x 1 frames are transparent, opaque green and half-alpha. A transparent frame or a
  // zero-width target gives an empty plan, and the one-colour frame gives a single opaque fill of
  // its colour.
  EXPECT_TRUE(image.PrepareDraw(rukRect(0, 0, 5, 5), 0).empty());
  auto fill = image.PrepareDraw(rukRect(0, 0, 5, 5), 1);
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_TRUE(fill[0].Fill);
  EXPECT_TRUE(fill[0].Opaque);
  EXPECT_EQ(fill[0].Color, 0xFF00FF00u);
  // An index outside the frames draws frame 0.
  EXPECT_TRUE(image.PrepareDraw(rukRect(0, 0, 5, 5), 3).empty());
  EXPECT_TRUE(image.PrepareDraw(rukRect(0, 0, 0, 5), 1).empty());
}
