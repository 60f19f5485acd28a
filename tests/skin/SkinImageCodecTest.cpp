/*
 * Exercises the skin image's binary formats and its packed state. The helpers fill pictures, save
 * and load them as byte vectors, and assemble raw streams chunk by chunk with TBytes. Those
 * streams cover the chunked RUKIMG32 format, two fixed layouts, 24-bit bitmaps and damaged input.
 * An image loaded or made dormant keeps its packed block until its pixels are needed, and it
 * writes that block back unchanged. Image compression is a process-wide setting, so TCompression
 * saves and restores it around each test that changes it.
 */
#include <gtest/gtest.h>

#include "Ruk/UI/Graphics/SkinImage.h"
#include "Ruk/UI/Graphics/SkinImageException.h"
#include "SkinTestImages.h"

namespace {
// ARGB values. kHalfGreen has alpha 0x80.
constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kHalfGreen = 0x8000FF00;

// A 4 x 2 picture of two frames: left opaque red, right half-transparent green.
void TwoFrames(TRukSkinImage& image) {
  FillImage(image, 4, 2, [](int32_t x, int32_t) { return x < 2 ? kRed : kHalfGreen; });
  image.SetFrameCount(2);
}

class TCompression {
 public:
  // Saves the current setting, then sets the new one. The destructor restores the saved value even
  // when an assertion ends the test early.
  explicit TCompression(TRukImageCompression value) : old_(rukSkinImageCompression()) {
    rukSetSkinImageCompression(value);
  }
  ~TCompression() { rukSetSkinImageCompression(old_); }

 private:
  TRukImageCompression old_;
};
}  // namespace

TEST(SkinImageCodec, RoundTripKeepsPixelsAndProperties) {
  for (TRukImageCompression compression : {TRukImageCompression::None, TRukImageCompression::Maximum}) {
    TCompression scope(compression);
    TRukSkinImage image;
    TwoFrames(image);
    image.SetMargins({1, 0, 1, 0});
    image.SetContentOffsets({2, 3, 4, 5});
    image.SetStretchMode(TRukSkinImageStretch::Tile);
    image.SetSizingMode(2);
    image.SetFivePartStops({1, -1, 2, 0});
    image.SetFivePartDirection(TRukSkinImageDirection::Vertical);
    image.SetHitTestMode(TRukHitTestMode::ByMask);
    image.SetHitTestFrame(1);
    image.SetAllowColoration(false);
    std::vector<uint8_t> bytes = SavedBytes(image);
    // The 8-byte magic and two 32-bit values make up a 16-byte header, so bytes 16 to 20 hold the
    // first chunk's tag: bits when uncompressed, bitz when compressed.
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "RUKIMG32");
    EXPECT_EQ(std::string(bytes.begin() + 16, bytes.begin() + 20),
              compression == TRukImageCompression::None ? "bits" : "bitz");

    TRukSkinImage copy;
    LoadBytes(copy, bytes);
    EXPECT_TRUE(copy.Equals(image));
    // Each frame is a single colour, and its state equals that colour.
    EXPECT_EQ(copy.GetFrameState(0), kRed);
    EXPECT_EQ(copy.GetFrameState(1), kHalfGreen);
  }
}

TEST(SkinImageCodec, DormantImageWritesItsBlockBackUnchanged) {
  TCompression scope(TRukImageCompression::Default);
  TRukSkinImage image;
  FillImage(image, 8, 8, [](int32_t x, int32_t y) { return (x + y) % 2 ? kBlue : 0x80402010u; });
  image.SetPixelFormat(TRukAlphaFormat::WithAlpha, true);
  std::vector<uint8_t> first = SavedBytes(image);

  TRukSkinImage loaded;
  LoadBytes(loaded, first);
  // Loaded images stay packed until something needs their pixels.
  ASSERT_TRUE(loaded.IsDormant());
  // Drawing needs the pixels; it must not repack them.
  EXPECT_FALSE(loaded.PrepareDraw(rukRect(0, 0, 16, 16), 0).empty());
  rukSetSkinImageCompression(TRukImageCompression::Fastest);  // a repack would differ
  // Fastest would pack the pixels differently, so equal bytes prove the stored block was written
  // back rather than repacked.
  EXPECT_EQ(SavedBytes(loaded), first);
  // Pixel 1 is (1, 0), and (1 + 0) % 2 is 1, so it is blue.
  EXPECT_EQ(loaded.PixelsForRead()[1], kBlue);
}

// Made dormant before its alpha format was ever settled, the image still
// writes its packed block as it is.
TEST(SkinImageCodec, MadeDormantImageWritesItsBlockUnchanged) {
  TCompression scope(TRukImageCompression::Maximum);
  TRukSkinImage image, awake;
  TwoFrames(image);
  // Assign makes an unpacked twin before packing.
  awake.Assign(image);
  image.MakeDormant();
  rukSetSkinImageCompression(TRukImageCompression::Fastest);  // a repack would differ
  std::vector<uint8_t> bytes;
  ASSERT_NO_THROW(bytes = SavedBytes(image));
  rukSetSkinImageCompression(TRukImageCompression::Maximum);
  // MakeDormant packed under Maximum, so the block saved under Fastest must equal the twin saved
  // under Maximum.
  EXPECT_EQ(bytes, SavedBytes(awake));
  TRukSkinImage loaded;
  LoadBytes(loaded, bytes);
  EXPECT_TRUE(loaded.Equals(awake));
}

TEST(SkinImageCodec, MakeDormantRestoresTheSamePixels) {
  TRukSkinImage image;
  TwoFrames(image);
  uint32_t hash = image.Hash();
  image.MakeDormant();
  EXPECT_TRUE(image.IsDormant());
  // Reading pixel 3, at x = 3 in the green half, unpacks the image.
  EXPECT_EQ(image.PixelsForRead()[3], kHalfGreen);
  EXPECT_FALSE(image.IsDormant());
  EXPECT_EQ(image.Hash(), hash);
}

TEST(SkinImageCodec, IfamWithOneArraySetsBothStateArrays) {
  TBytes ifam;
  ifam.U8(2).U32(0).U32(kRed).U32(7).U32(kBlue);  // 5 + 4 x 3 bytes
  TBytes stream;
  stream.Text("RUKIMG32").U32(1).U32(2);
  stream.Chunk("layt", TBytes().U8(0).U32(3).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U8(0)
                           .U32(0).U32(0).U32(0).U32(0));
  stream.Chunk("ifam", ifam);
  TRukSkinImage image;
  // The stream declares three frames but carries no pixels.
  LoadBytes(image, stream.data);
  // Without pixels the frame count clamps to 1, so only the first state is read.
  EXPECT_EQ(image.FrameCount(), 1);

  TRukSkinImage sized;
  TBytes withPixels;
  withPixels.Text("RUKIMG32").U32(1).U32(3);
  TBytes bits;
  bits.U32(1).U32(3).U32(1).U32(kRed).U32(kRed).U32(kRed);
  withPixels.Chunk("bits", bits);
  withPixels.Chunk("layt", TBytes().U8(0).U32(3).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U8(0)
                               .U32(0).U32(0).U32(0).U32(0));
  withPixels.Chunk("ifam", ifam);
  LoadBytes(sized, withPixels.data);
  ASSERT_EQ(sized.FrameCount(), 3);
  EXPECT_EQ(sized.HitTestMode(), TRukHitTestMode::None);
  // With pixels present, frame and centre states come from the single stored array.
  EXPECT_EQ(sized.GetFrameState(1), 7u);  // taken as stored, not recomputed
  EXPECT_EQ(sized.GetCenterState(1), 7u);
  EXPECT_EQ(sized.GetCenterState(2), kBlue);
}

TEST(SkinImageCodec, FrameCountIsClampedToTheFrameAxis) {
  TRukSkinImage image;
  FillImage(image, 20, 315, [](int32_t, int32_t) { return kRed; });
  image.SetLayout(TRukSkinImageLayout::Vertical);
  // Counts are clamped to the range 1 to 315, the height along the vertical frame axis.
  image.SetFrameCount(0);
  EXPECT_EQ(image.FrameCount(), 1);
  image.SetFrameCount(1000);
  EXPECT_EQ(image.FrameCount(), 315);
  image.SetFrameCount(15);
  // 315 rows split into 15 frames of 21 rows each, so frame 1 covers rows 21 to 42 and frame 14
  // covers rows 294 to 315.
  EXPECT_EQ(image.GetFrameRect(1), rukRect(0, 21, 20, 42));
  EXPECT_EQ(image.GetFrameRect(14), rukRect(0, 294, 20, 315));
  EXPECT_EQ(image.GetFrameRect(15), rukRect(0, 0, 20, 21));  // outside: frame 0
  // GetFrameRect falls back to frame 0 for an index out of range. GetFrameState throws instead.
  EXPECT_THROW(image.GetFrameState(15), ERukSkinImageException);
}

TEST(SkinImageCodec, FixedLayoutsOfBothVariants) {
  for (int variant : {1, 2}) {
    TBytes s;
    s.Text(variant == 2 ? "VSEIMG32" : "RoRavUri").U32(1);
    s.U32(12).U8(0).U8(1).U32(3).U8(1).U32(2).U8(0);
    s.U32(1).U32(0).U32(1).U32(0);  // margins
    s.U8(3);                        // stretch: variant 1 stores it one higher
    s.U32(0).U32(0).U32(0).U32(0).U8(0).U32(3).U32(1);
    s.U32(kRed).U32(kBlue).U32(kHalfGreen);
    // Only the second variant carries these three extra bytes before the content offsets.
    if (variant == 2) s.U8(9).U8(9).U8(9);
    s.U32(1).U32(2).U32(3).U32(4);
    TRukSkinImage image;
    LoadBytes(image, s.data);
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.FrameCount(), 3);
    EXPECT_EQ(image.AlphaFormat(), TRukAlphaFormat::WithAlpha);
    EXPECT_EQ(image.HitTestFrame(), 2);
    EXPECT_EQ(image.StretchMode(), variant == 1 ? TRukSkinImageStretch::Center : TRukSkinImageStretch::Stretch)
        << variant;
    EXPECT_EQ(image.ContentOffsets(), (TRukMargins{1, 2, 3, 4}));
    EXPECT_EQ(image.PixelsForRead()[1], kBlue);
  }
}

TEST(SkinImageCodec, FixedLayoutTakesOnlyThePicturesPixels) {
  TBytes s;
  s.Text("RoRavUri").U32(1).U32(12).U8(0).U8(0).U32(1).U8(0).U32(0).U8(0);
  for (int i = 0; i < 4; ++i) s.U32(0);
  s.U8(0);
  for (int i = 0; i < 4; ++i) s.U32(0);
  s.U8(0).U32(1).U32(1);  // a 1 x 1 picture with 12 stored pixel bytes
  s.U32(kRed).U32(kBlue).U32(kBlue);
  TRukSkinImage image;
  LoadBytes(image, s.data);
  EXPECT_EQ(image.PixelsForRead()[0], kRed);
  // One pixel uses 4 of the 12 stored bytes. The 8 bytes left are not enough for the offsets, so
  // they stay zero.
  EXPECT_EQ(image.ContentOffsets(), TRukMargins{});  // fewer than 16 bytes remain
}

TEST(SkinImageCodec, PlainBitmapGetsTheMagentaKey) {
  // 2 x 1, 24 bits: magenta then blue (rows padded to 4 bytes).
  TBytes bmp;
  bmp.Text("BM").U32(62).U32(0).U32(54);
  bmp.U32(40).U32(2).U32(1).U16(1).U16(24).U32(0).U32(8).U32(0).U32(0).U32(0).U32(0);
  // Two 3-byte pixels take 6 bytes, padded to 8, which matches the size field above.
  bmp.U8(0xFF).U8(0x00).U8(0xFF).U8(0xFF).U8(0x00).U8(0x00).U8(0).U8(0);
  TRukSkinImage image;
  LoadBytes(image, bmp.data);
  ASSERT_EQ(image.Width(), 2);
  EXPECT_EQ(image.FrameCount(), 1);
  // The magenta pixel becomes fully transparent. The blue pixel stays opaque.
  EXPECT_EQ(image.PixelsForRead()[0], 0u);
  EXPECT_EQ(image.PixelsForRead()[1], kBlue);
  EXPECT_EQ(image.GetFrameState(0), 1u);
  EXPECT_EQ(image.AlphaFormat(), TRukAlphaFormat::WithAlpha);
}

TEST(SkinImageCodec, ShortStreamLeavesTheImageEmpty) {
  TRukSkinImage image;
  TwoFrames(image);
  // Three bytes cannot hold the magic, so the load clears the two frames set up before it.
  LoadBytes(image, {'R', 'U', 'K'});
  EXPECT_TRUE(image.Empty());
}

TEST(SkinImageCodec, NegativeChunkSizeStopsReading) {
  TBytes s;
  s.Text("RUKIMG32").U32(1).U32(2).Chunk("bits", TBytes().U32(0).U32(1).U32(1).U32(kRed));
  // A size of 0xFFFFFFFF is negative as a signed value. Reading stops there without throwing and
  // keeps the bits chunk read before it.
  s.Text("draw").U32(0xFFFFFFFF);
  TRukSkinImage image;
  LoadBytes(image, s.data);
  EXPECT_EQ(image.Width(), 1);
}

TEST(SkinImageCodec, DamagedStreamsFailCleanly) {
  auto header = [](uint32_t chunks) { return TBytes().Text("RUKIMG32").U32(1).U32(chunks); };
  struct TCase {
    const char* name;
    TBytes bytes;
  };
  std::vector<TCase> cases = {
      {"huge bits size", header(1).Chunk("bits", TBytes().U32(0).U32(70000).U32(70000))},
      {"negative bits size", header(1).Chunk("bits", TBytes().U32(0).U32(-5).U32(2))},
      {"bits payload short", header(1).Chunk("bits", TBytes().U32(0).U32(2).U32(2).U32(1))},
      {"chunk beyond stream", header(1).Text("bits").U32(1000).U32(0)},
      {"ifam short", header(3)
                         .Chunk("bits", TBytes().U32(0).U32(4).U32(1).U32(1).U32(2).U32(3).U32(4))
                         .Chunk("layt", TBytes().U8(0).U32(4).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0)
                                            .U32(0).U8(0).U32(0).U32(0).U32(0).U32(0))},
      {"bitz block too long", header(1).Chunk("bitz", TBytes().U32(0).U32(1).U32(1).U32(400).U32(0))},
      {"bitz after bits", header(2)
                              .Chunk("bits", TBytes().U32(0).U32(1).U32(1).U32(1))
                              .Chunk("bitz", TBytes().U32(0).U32(1).U32(1).U32(0))},
      {"fixed layout huge", TBytes().Text("VSEIMG32").U32(1).U32(0).U8(0).U8(0).U32(1).U8(0).U32(0).U8(0)
                                .U32(0).U32(0).U32(0).U32(0).U8(0).U32(0).U32(0).U32(0).U32(0).U8(0)
                                .U32(20000).U32(20000)},
      {"unknown picture", TBytes().Text("not a picture at all")},
  };
  // Index 4 is the "ifam short" case, so this chunk completes it. The order of the cases above
  // must stay as it is.
  cases[4].bytes.Chunk("ifam", TBytes().U8(0).U32(0).U32(1).U32(2));  // 4 frames, 2 states
  for (TCase& c : cases) {
    TRukSkinImage image;
    EXPECT_THROW(LoadBytes(image, c.bytes.data), ERukException) << c.name;
  }
}

TEST(SkinImageCodec, CorruptedDormantBlockFailsWhenPixelsAreNeeded) {
  TCompression scope(TRukImageCompression::Fastest);
  TRukSkinImage image;
  FillImage(image, 4, 4, [](int32_t x, int32_t) { return x ? kRed : kBlue; });
  std::vector<uint8_t> bytes = SavedBytes(image);
  // Claim a larger picture than the block holds.
  bytes[28] = 5;
  TRukSkinImage loaded;
  // The load itself succeeds. The damage surfaces only when the block is unpacked.
  LoadBytes(loaded, bytes);
  EXPECT_TRUE(loaded.IsDormant());
  try {
    loaded.PixelsForRead();
    FAIL() << "no error";
  } catch (const ERukSkinImageException& e) {
    EXPECT_EQ(e.Message(), u"Dormant data has been corrupted");
  }
}

TEST(SkinImageCodec, ChangesInsideAnUpdateAreAnnouncedOnce) {
  struct TCounter : IRukSkinImageListener {
    int count = 0;
    void SkinImageChanged(TRukSkinImage&) override { ++count; }
  } counter;
  TRukSkinImage image;
  image.AddListener(&counter);
  // The image already has one frame, so nothing changes and no listener is told.
  image.SetFrameCount(1);  // unchanged: no announcement
  image.BeginUpdate();
  image.SetMargins({1, 1, 1, 1});
  image.SetSizingMode(1);
  EXPECT_EQ(counter.count, 0);
  image.EndUpdate();
  // Both changes made inside the update produce a single notification at EndUpdate.
  EXPECT_EQ(counter.count, 1);
  image.RemoveListener(&counter);
  image.SetSizingMode(0);
  // A removed listener hears no further changes.
  EXPECT_EQ(counter.count, 1);
}
