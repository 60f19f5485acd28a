/*
 * Tests TRukSkinImageSet, which keeps one picture per density and is read through Get, Nearest, a
 * stream round trip and tinted copies. It also tests rukScaleSkinImage and the ownership rules of
 * TRukRendererLock. AddPicture makes each picture dpi / 48 wide, so a returned picture's width
 * shows which density it came from: 96 gives 2, 144 gives 3 and 192 gives 4. The scaling tests
 * mark their pixels as premultiplied through FillPremultiplied or SetPixelFormat before scaling.
 */
#include <gtest/gtest.h>

#include "Ruk/UI/Graphics/SkinImageException.h"
#include "Ruk/UI/Graphics/SkinImageRendererLock.h"
#include "Ruk/UI/Graphics/SkinImageSet.h"
#include "Ruk/UI/Skins/SkinResources.h"
#include "SkinTestImages.h"

namespace {
void AddPicture(TRukSkinImageSet& set, int32_t dpi, uint32_t color) {
  TRukSkinImage picture;
  // The width follows from the density, for example 144 / 48 = 3; the height is always 2.
  FillImage(picture, dpi / 48, 2, [&](int32_t, int32_t) { return color; });
  set.Add(dpi, picture);
}
}  // namespace

TEST(SkinImageSet, GetChoosesTheLargestDensityNotAbove) {
  TRukSkinImageSet set;
  AddPicture(set, 192, 0xFF0000C0);
  AddPicture(set, 96, 0xFF000060);
  AddPicture(set, 144, 0xFF000090);
  // Adding 96 fills the item that already exists for 96, so three adds give a count of 3, and the
  // items end up sorted by density whatever order they were added in.
  ASSERT_EQ(set.Count(), 3);
  EXPECT_EQ(set.Item(0).Dpi(), 96);
  EXPECT_EQ(set.Item(2).Dpi(), 192);
  // 168 falls between 144 and 192 and takes the lower. 72 is below every item and still gets 96,
  // and 480 gets the densest, 192.
  EXPECT_EQ(set.Get(168).Dpi(), 144);
  EXPECT_EQ(set.Get(72).Dpi(), 96);
  EXPECT_EQ(set.Get(480).Dpi(), 192);
  EXPECT_EQ(set.Get(96).Width(), 2);
}

// Of two densities as near, the denser: shrinking keeps more detail.
TEST(SkinImageSet, NearestPicksTheClosestDensityWithAPicture) {
  TRukSkinImageSet set;
  AddPicture(set, 144, 0xFF000090);
  AddPicture(set, 192, 0xFF0000C0);
  EXPECT_EQ(set.Nearest(96).Dpi(), 144) << "the empty item of 96 dpi holds no picture";
  AddPicture(set, 96, 0xFF000060);
  // 110 is 14 from 96 and 34 from 144. 120 and 168 each lie 24 from both neighbours, so they take
  // the denser one.
  for (auto [dpi, nearest] : {std::pair{96, 96}, {110, 96}, {120, 144}, {144, 144}, {168, 192}, {480, 192}})
    EXPECT_EQ(set.Nearest(dpi).Dpi(), nearest) << dpi;
}

namespace {
// Premultiplied pixels of one frame.
void FillPremultiplied(TRukSkinImage& image, int32_t width, int32_t height,
                       const std::function<uint32_t(int32_t, int32_t)>& pixel) {
  FillImage(image, width, height, pixel);
  // The second argument declares the filled pixels already premultiplied.
  image.SetPixelFormat(TRukAlphaFormat::WithAlpha, true);
}
// Shift 0 is blue, 8 green, 16 red and 24 alpha.
uint8_t Channel(uint32_t pixel, int shift) { return static_cast<uint8_t>(pixel >> shift); }
}  // namespace

// Enlarged, a step between two colours gets the shades between them, and a
// transparent neighbour lends no colour of its own.
TEST(SkinImageScaling, EnlargingInterpolatesPremultipliedPixels) {
  TRukSkinImage step;
  FillPremultiplied(step, 2, 1, [](int32_t x, int32_t) { return x == 0 ? 0xFF000000u : 0xFFFFFFFFu; });
  // 96 to 192 doubles the size, so 2 pixels become 4. The end pixels stay exact, and the inner
  // ones must lie strictly between black and white on the blue channel.
  auto wide = rukScaleSkinImage(step, 96, 192);
  ASSERT_EQ(wide->Width(), 4);
  const uint32_t* bits = wide->PixelsForRead();
  EXPECT_EQ(bits[0], 0xFF000000u);
  EXPECT_EQ(bits[3], 0xFFFFFFFFu);
  EXPECT_GT(Channel(bits[1], 0), 0);
  EXPECT_LT(Channel(bits[2], 0), 255);

  TRukSkinImage edge;  // transparent (with red left in it) beside opaque blue
  // The transparent pixel still holds red, so scaling it without premultiplying first would leak
  // red into its neighbours.
  FillImage(edge, 2, 1, [](int32_t x, int32_t) { return x == 0 ? 0x00FF0000u : 0xFF0000FFu; });
  edge.SetPixelFormat(TRukAlphaFormat::WithAlpha, false);
  auto scaled = rukScaleSkinImage(edge, 96, 192);
  EXPECT_TRUE(scaled->Premultiplied());
  for (int32_t x = 0; x < 4; ++x) {
    const uint32_t pixel = scaled->PixelsForRead()[x];
    EXPECT_EQ(Channel(pixel, 16), 0) << x << ": no red from the transparent pixel";
    // In a premultiplied pixel no channel can exceed alpha.
    EXPECT_LE(Channel(pixel, 0), Channel(pixel, 24)) << x;
  }
}

// Shrunk, a pixel is the average of what it covers.
TEST(SkinImageScaling, ShrinkingAveragesTheCoveredPixels) {
  TRukSkinImage stripes;
  FillPremultiplied(stripes, 4, 4, [](int32_t x, int32_t) { return x % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
  // Halving the 4 x 4 image gives 2 x 2. Each result pixel covers one black and one white column,
  // so every channel averages to about 127.5.
  auto half = rukScaleSkinImage(stripes, 192, 96);
  ASSERT_EQ(half->Width(), 2);
  for (int32_t i = 0; i < 4; ++i) EXPECT_NEAR(Channel(half->PixelsForRead()[i], 8), 128, 1) << i;
}

// A nine-part frame is scaled part by part: its border keeps its colour up
// to the scaled margin and the middle keeps its own, with no blend between.
TEST(SkinImageScaling, NinePartBordersStaySharp) {
  // The image holds two 8 x 8 frames stacked vertically, each with a 1-pixel border. At double
  // size every one of the 16 x 32 pixels is checked exactly, including the rows where the two
  // frames meet.
  constexpr uint32_t kBorder = 0xFF202020, kMiddle = 0xFFE0E0E0;
  TRukSkinImage framed;
  FillPremultiplied(framed, 8, 16, [](int32_t x, int32_t y) {
    const int32_t local = y % 8;
    return x == 0 || x == 7 || local == 0 || local == 7 ? kBorder : kMiddle;
  });
  framed.SetLayout(TRukSkinImageLayout::Vertical);
  framed.SetFrameCount(2);
  framed.SetMargins({1, 1, 1, 1});
  auto scaled = rukScaleSkinImage(framed, 96, 192);
  ASSERT_EQ(scaled->Width(), 16);
  ASSERT_EQ(scaled->Height(), 32);
  EXPECT_EQ(scaled->Margins(), (TRukMargins{2, 2, 2, 2}));
  const uint32_t* bits = scaled->PixelsForRead();
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 16; ++x) {
      const int32_t local = y % 16;
      const bool border = x < 2 || x >= 14 || local < 2 || local >= 14;
      ASSERT_EQ(bits[y * 16 + x], border ? kBorder : kMiddle) << x << "," << y;
    }
}

TEST(SkinImageSet, StreamKeepsItemsAndDensities) {
  TRukSkinImageSet set;
  AddPicture(set, 96, 0xFF000060);
  AddPicture(set, 144, 0xFF000090);
  TRukMemoryStream stream;
  set.SaveToStream(stream);
  // Bytes after the set let the test see where loading stops.
  stream.WriteBuffer("tail", 4);
  stream.SetPosition(0);
  TRukSkinImageSet loaded;
  loaded.LoadFromStream(stream);
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.Item(1).Dpi(), 144);
  EXPECT_TRUE(loaded.Item(1).Equals(set.Item(1)));
  EXPECT_EQ(stream.Position(), stream.Size() - 4);  // stepped back over the bytes after the last image
}

TEST(SkinImageSet, AddingChecksDensities) {
  TRukSkinImageSet set;
  // A 96 item exists from construction, so a bare Add of 96 is a duplicate. The messages are
  // compared verbatim.
  EXPECT_THROW(set.Add(96), ERukSkinImageException);  // the default item is there
  set.Add(120);
  try {
    set.Add(120);
    FAIL();
  } catch (const ERukSkinImageException& e) {
    EXPECT_EQ(e.Message(), u"Image for 120 dpi is already exists.");
  }
  try {
    set.Add(500);
    FAIL();
  } catch (const ERukSkinImageException& e) {
    EXPECT_EQ(e.Message(), u"The 500 dpi is not valid.");
  }
}

TEST(SkinImageSet, StoredDensityIsClampedToTheValidRange) {
  TRukSkinImageSet set;
  AddPicture(set, 96, 0xFF000060);
  TRukMemoryStream stream;
  set.SaveToStream(stream);
  std::vector<uint8_t>& bytes = stream.Bytes();
  // The XDPI payload is the last two bytes of the image.
  bytes[bytes.size() - 2] = 0x10;
  bytes[bytes.size() - 1] = 0x27;  // 10000
  stream.SetPosition(0);
  set.LoadFromStream(stream);
  EXPECT_EQ(set.Item(0).Dpi(), 480);
}

TEST(SkinImageSet, TintedCopiesAreCachedAndKeepAlpha) {
  TRukSkinImageSet set;
  AddPicture(set, 96, 0x80808080);
  TRukSkinImage& tinted = set.GetTinted(100, 0xFFFF0000);
  // Requests at 100 and 110 with the same colour return the same cached object, while a different
  // third argument makes a separate copy. The tint keeps alpha 0x80 and leaves the source picture
  // unchanged.
  EXPECT_EQ(&tinted, &set.GetTinted(110, 0xFFFF0000));
  EXPECT_NE(&tinted, &set.GetTinted(110, 0xFFFF0000, 1));
  EXPECT_EQ(tinted.PixelsForRead()[0] >> 24, 0x80u);
  EXPECT_EQ(set.Get(96).PixelsForRead()[0], 0x80808080u);
}

TEST(SkinImageRendererLock, ReentrantOwnerAndErrors) {
  TRukRendererLock lock;
  // Leave must fail when the lock was never entered. Entering twice from one thread counts to 2.
  EXPECT_THROW(lock.Leave(), ERukInvalidOperation);
  lock.Enter();
  lock.Enter();
  EXPECT_EQ(lock.RecursionCount(), 2);
  // Only the owning thread may leave; a Leave from another thread throws without changing the
  // count.
  std::thread other([&] {
    try {
      lock.Leave();
      ADD_FAILURE() << "left from a thread that does not own it";
    } catch (const ERukInvalidOperation& e) {
      EXPECT_EQ(e.Message(), u"Section is not owned");
    }
  });
  other.join();
  lock.Leave();
  lock.Leave();
  try {
    // A third Leave after two Enters throws instead of going negative.
    lock.Leave();
    FAIL();
  } catch (const ERukInvalidOperation& e) {
    EXPECT_EQ(e.Message(), u"RecursionCount < 0");
  }
  bool entered = false;
  // The lock must be free after the failed Leave, otherwise this thread would block and join would
  // hang.
  std::thread waiter([&] {
    lock.Enter();
    entered = true;
    lock.Leave();
  });
  waiter.join();
  EXPECT_TRUE(entered);
}
