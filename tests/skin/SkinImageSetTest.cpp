#include <gtest/gtest.h>

#include "Ruk/UI/Graphics/SkinImageException.h"
#include "Ruk/UI/Graphics/SkinImageRendererLock.h"
#include "Ruk/UI/Graphics/SkinImageSet.h"
#include "SkinTestImages.h"

namespace {
void AddPicture(TRukSkinImageSet& set, int32_t dpi, uint32_t color) {
  TRukSkinImage picture;
  FillImage(picture, dpi / 48, 2, [&](int32_t, int32_t) { return color; });
  set.Add(dpi, picture);
}
}  // namespace

TEST(SkinImageSet, GetChoosesTheLargestDensityNotAbove) {
  TRukSkinImageSet set;
  AddPicture(set, 192, 0xFF0000C0);
  AddPicture(set, 96, 0xFF000060);
  AddPicture(set, 144, 0xFF000090);
  ASSERT_EQ(set.Count(), 3);
  EXPECT_EQ(set.Item(0).Dpi(), 96);
  EXPECT_EQ(set.Item(2).Dpi(), 192);
  EXPECT_EQ(set.Get(168).Dpi(), 144);
  EXPECT_EQ(set.Get(72).Dpi(), 96);
  EXPECT_EQ(set.Get(480).Dpi(), 192);
  EXPECT_EQ(set.Get(96).Width(), 2);
}

TEST(SkinImageSet, StreamKeepsItemsAndDensities) {
  TRukSkinImageSet set;
  AddPicture(set, 96, 0xFF000060);
  AddPicture(set, 144, 0xFF000090);
  TRukMemoryStream stream;
  set.SaveToStream(stream);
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
  EXPECT_EQ(&tinted, &set.GetTinted(110, 0xFFFF0000));
  EXPECT_NE(&tinted, &set.GetTinted(110, 0xFFFF0000, 1));
  EXPECT_EQ(tinted.PixelsForRead()[0] >> 24, 0x80u);
  EXPECT_EQ(set.Get(96).PixelsForRead()[0], 0x80808080u);
}

TEST(SkinImageRendererLock, ReentrantOwnerAndErrors) {
  TRukRendererLock lock;
  EXPECT_THROW(lock.Leave(), ERukInvalidOperation);
  lock.Enter();
  lock.Enter();
  EXPECT_EQ(lock.RecursionCount(), 2);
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
    lock.Leave();
    FAIL();
  } catch (const ERukInvalidOperation& e) {
    EXPECT_EQ(e.Message(), u"RecursionCount < 0");
  }
  bool entered = false;
  std::thread waiter([&] {
    lock.Enter();
    entered = true;
    lock.Leave();
  });
  waiter.join();
  EXPECT_TRUE(entered);
}
