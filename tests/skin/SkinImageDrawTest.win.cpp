// Skin images drawn into a 32-bit DIB section; chosen pixels are compared with
// what the frame geometry implies.
#include <windows.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include "Ruk/UI/Graphics/PixelBuffer.h"
#include "Ruk/UI/Graphics/SkinImage.h"
#include "SkinTestImages.h"

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

class TDibCanvas {
 public:
  TDibCanvas(int32_t width, int32_t height, uint32_t background = kWhite)
      : pixels_(width, height), dc_(CreateCompatibleDC(nullptr)) {
    old_ = SelectObject(dc_, static_cast<HBITMAP>(pixels_.Handle()));
    std::fill(pixels_.Bits(), pixels_.Bits() + pixels_.Count(), background);
  }
  ~TDibCanvas() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  HDC DC() const { return dc_; }
  uint32_t At(int32_t x, int32_t y) {
    GdiFlush();
    return pixels_.Bits()[y * pixels_.Width() + x] & 0x00FFFFFF;
  }

 private:
  TRukPixelBuffer pixels_;
  HDC dc_;
  HGDIOBJ old_;
};

uint32_t Rgb(uint32_t argb) { return argb & 0x00FFFFFF; }

// Channels within a rounding tolerance.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 3) {
  for (int shift = 0; shift <= 16; shift += 8) {
    int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
    if (std::abs(a - e) > tolerance)
      return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
  }
  return ::testing::AssertionSuccess();
}

// A frame with a one-pixel border of `border` around `fill`.
uint32_t Framed(int32_t fx, int32_t fy, int32_t w, int32_t h, uint32_t border, uint32_t fill) {
  return fx == 0 || fy == 0 || fx == w - 1 || fy == h - 1 ? border : fill;
}
}  // namespace

TEST(SkinImageDraw, ButtonTextureOfFifteenStackedFrames) {
  TRukSkinImage image;
  auto frameColor = [](int32_t frame) { return 0xFF000000u | static_cast<uint32_t>(frame * 0x101010 + 0x20); };
  FillImage(image, 20, 315, [&](int32_t x, int32_t y) { return Framed(x, y % 21, 20, 21, kRed, frameColor(y / 21)); });
  image.SetLayout(TRukSkinImageLayout::Vertical);
  image.SetFrameCount(15);
  TDibCanvas canvas(40, 42);
  for (int32_t frame : {0, 7, 14, 15}) {
    image.Draw(canvas.DC(), rukRect(0, 0, 20, 21), frame);
    EXPECT_EQ(canvas.At(10, 10), Rgb(frameColor(frame == 15 ? 0 : frame))) << frame;
    EXPECT_EQ(canvas.At(0, 0), Rgb(kRed));
    EXPECT_EQ(canvas.At(19, 20), Rgb(kRed));
    EXPECT_EQ(canvas.At(20, 21), Rgb(kWhite));
  }
}

TEST(SkinImageDraw, NinePartKeepsCornersAndStretchesEdges) {
  TRukSkinImage image;
  // 6 x 6: corners red, edges green, centre blue; margins of 2.
  FillImage(image, 6, 6, [](int32_t x, int32_t y) {
    bool edgeX = x < 2 || x >= 4, edgeY = y < 2 || y >= 4;
    return edgeX && edgeY ? kRed : edgeX || edgeY ? kGreen : kBlue;
  });
  image.SetMargins({2, 2, 2, 2});
  TDibCanvas canvas(40, 30);
  image.Draw(canvas.DC(), rukRect(5, 5, 35, 25), 0);
  EXPECT_EQ(canvas.At(5, 5), Rgb(kRed));
  EXPECT_EQ(canvas.At(6, 6), Rgb(kRed));
  EXPECT_EQ(canvas.At(34, 24), Rgb(kRed));
  EXPECT_EQ(canvas.At(20, 5), Rgb(kGreen));
  EXPECT_EQ(canvas.At(5, 15), Rgb(kGreen));
  EXPECT_EQ(canvas.At(33, 15), Rgb(kGreen));
  EXPECT_EQ(canvas.At(20, 15), Rgb(kBlue));
  EXPECT_EQ(canvas.At(4, 4), Rgb(kWhite));
  EXPECT_EQ(canvas.At(35, 25), Rgb(kWhite));
}

TEST(SkinImageDraw, NinePartCentreByItsOwnState) {
  TRukSkinImage image;
  // Opaque border, fully transparent centre: the centre is skipped.
  FillImage(image, 6, 6, [](int32_t x, int32_t y) { return x >= 2 && x < 4 && y >= 2 && y < 4 ? 0u : kGreen; });
  image.SetMargins({2, 2, 2, 2});
  TDibCanvas canvas(30, 30, kBlue);
  image.Draw(canvas.DC(), rukRect(0, 0, 30, 30), 0);
  EXPECT_EQ(canvas.At(15, 15), Rgb(kBlue));
  EXPECT_EQ(canvas.At(15, 1), Rgb(kGreen));
}

TEST(SkinImageDraw, FivePartFixedMiddleAndStretchedGaps) {
  TRukSkinImage image;
  // 12 wide: [0,2] red, gap [2,4] green, middle [4,8] blue, gap [8,9] green, end [9,12] red.
  FillImage(image, 12, 3, [](int32_t x, int32_t) {
    return x < 2 || x >= 9 ? kRed : x < 4 || x == 8 ? kGreen : kBlue;
  });
  image.SetFivePartStops({2, 2, 8, 1});
  TDibCanvas canvas(40, 3);
  image.Draw(canvas.DC(), rukRect(0, 0, 40, 3), 0);
  // Middle centred in [4, 36]: starts at (4 + 36 - 4) / 2 = 18.
  EXPECT_EQ(canvas.At(1, 1), Rgb(kRed));
  EXPECT_EQ(canvas.At(10, 1), Rgb(kGreen));
  EXPECT_EQ(canvas.At(17, 1), Rgb(kGreen));
  EXPECT_EQ(canvas.At(18, 1), Rgb(kBlue));
  EXPECT_EQ(canvas.At(21, 1), Rgb(kBlue));
  EXPECT_EQ(canvas.At(22, 1), Rgb(kGreen));
  EXPECT_EQ(canvas.At(36, 1), Rgb(kGreen));
  EXPECT_EQ(canvas.At(37, 1), Rgb(kRed));
}

TEST(SkinImageDraw, OneColourFramesFillAndTransparentFramesDrawNothing) {
  TRukSkinImage image;
  FillImage(image, 8, 4, [](int32_t x, int32_t) { return x < 4 ? 0u : 0xFF336699u; });
  image.SetFrameCount(2);
  image.SetStretchMode(TRukSkinImageStretch::Center);
  TDibCanvas canvas(20, 20);
  image.Draw(canvas.DC(), rukRect(0, 0, 20, 20), 0);
  EXPECT_EQ(canvas.At(10, 10), Rgb(kWhite));
  image.Draw(canvas.DC(), rukRect(0, 0, 20, 20), 1);
  // Centred at the frame's own size.
  EXPECT_EQ(canvas.At(10, 10), 0x336699u);
  EXPECT_EQ(canvas.At(8, 8), 0x336699u);
  EXPECT_EQ(canvas.At(7, 7), Rgb(kWhite));
  EXPECT_EQ(canvas.At(12, 12), Rgb(kWhite));
}

TEST(SkinImageDraw, AlphaBlendsOverTheCanvas) {
  TRukSkinImage image;
  FillImage(image, 2, 2, [](int32_t x, int32_t) { return x ? 0x800000FFu : 0xFF00FF00u; });
  TDibCanvas canvas(4, 4);
  image.Draw(canvas.DC(), rukRect(0, 0, 2, 2), 0);
  EXPECT_EQ(canvas.At(0, 0), Rgb(kGreen));
  EXPECT_TRUE(Near(canvas.At(1, 0), 0x7F7FFF));
}

TEST(SkinImageDraw, OpacityDirectAndThroughALayer) {
  TRukSkinImage image;
  FillImage(image, 4, 4, [](int32_t x, int32_t y) { return Framed(x, y, 4, 4, kRed, 0xFFFF0001u); });
  for (bool direct : {true, false}) {
    TDibCanvas canvas(8, 8);
    image.Draw(canvas.DC(), rukRect(0, 0, 8, 8), 0, direct, 128);
    EXPECT_TRUE(Near(canvas.At(0, 0), 0xFF7F7F)) << direct;
    EXPECT_TRUE(Near(canvas.At(4, 4), 0xFF7F7F)) << direct;
  }
}

TEST(SkinImageDraw, TilesFewAndMany) {
  TRukSkinImage image;
  // 2 x 1: red then half blue, tiled.
  FillImage(image, 2, 1, [](int32_t x, int32_t) { return x ? 0x800000FFu : kRed; });
  image.SetStretchMode(TRukSkinImageStretch::Tile);
  for (int32_t width : {10, 40}) {  // 5 tiles blended one by one; 20 composed first
    TDibCanvas canvas(width, 1);
    image.Draw(canvas.DC(), rukRect(0, 0, width, 1), 0);
    EXPECT_EQ(canvas.At(width - 2, 0), Rgb(kRed)) << width;
    EXPECT_TRUE(Near(canvas.At(width - 1, 0), 0x7F7FFF)) << width;
    EXPECT_EQ(canvas.At(2, 0), Rgb(kRed)) << width;
  }
}

TEST(SkinImageDraw, DormantImageDrawsWithoutExplicitUnpacking) {
  TRukSkinImage source;
  FillImage(source, 4, 4, [](int32_t x, int32_t y) { return Framed(x, y, 4, 4, kBlue, kGreen); });
  std::vector<uint8_t> bytes = SavedBytes(source);
  TRukSkinImage image;
  LoadBytes(image, bytes);
  ASSERT_TRUE(image.IsDormant());
  TDibCanvas canvas(8, 8);
  image.Draw(canvas.DC(), rukRect(0, 0, 4, 4), 0);
  EXPECT_EQ(canvas.At(0, 0), Rgb(kBlue));
  EXPECT_EQ(canvas.At(2, 2), Rgb(kGreen));
  EXPECT_EQ(SavedBytes(image), bytes);
}

TEST(SkinImageDraw, PngPictureLoadsAsOneFrame) {
  // A 2 x 1 RGBA PNG: opaque red, transparent.
  auto chunk = [](std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    TBytes b;
    b.U8(data.size() >> 24).U8(data.size() >> 16).U8(data.size() >> 8).U8(data.size());
    size_t start = b.data.size();
    b.Text(type).Append(data);
    uLong crc = crc32(0, b.data.data() + start, static_cast<uInt>(b.data.size() - start));
    b.U8(crc >> 24).U8(crc >> 16).U8(crc >> 8).U8(crc);
    out.insert(out.end(), b.data.begin(), b.data.end());
  };
  std::vector<uint8_t> raw = {0, 255, 0, 0, 255, 0, 0, 0, 0};
  std::vector<uint8_t> packed(compressBound(raw.size()));
  uLongf packedSize = packed.size();
  compress(packed.data(), &packedSize, raw.data(), raw.size());
  packed.resize(packedSize);
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  chunk(png, "IHDR", {0, 0, 0, 2, 0, 0, 0, 1, 8, 6, 0, 0, 0});
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", {});
  TRukSkinImage image;
  LoadBytes(image, png);
  ASSERT_EQ(image.Width(), 2);
  EXPECT_EQ(image.FrameCount(), 1);
  EXPECT_EQ(image.PixelsForRead()[0], kRed);
  EXPECT_EQ(image.PixelsForRead()[1] >> 24, 0u);
  EXPECT_EQ(image.GetFrameState(0), 1u);
}
