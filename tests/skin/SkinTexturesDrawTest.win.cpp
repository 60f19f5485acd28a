// Every frame of every texture of both skins, drawn at its own size at 96, 144
// and 192 DPI, gives the frame's pixels blended over the canvas.
#include <windows.h>

#include <gtest/gtest.h>

#include "Ruk/UI/Graphics/PixelBuffer.h"
#include "Ruk/UI/Skins/ResourceCollection.h"
#include "SkinTestFiles.h"

namespace {
// Every canvas starts as this opaque colour, and Over blends the expected pixels onto the same
// colour.
constexpr uint32_t kCanvas = 0xFF6080A0;

// Source-over for a premultiplied pixel: each colour channel is s + d * (255 - a) / 255, rounded
// and capped at 255. A fully transparent pixel (a = 0, s = 0) leaves the background channel d
// unchanged. Alpha stays 0 because only RGB is compared.
uint32_t Over(uint32_t premultiplied, uint32_t background) {
  uint32_t a = premultiplied >> 24, out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    uint32_t s = (premultiplied >> shift) & 0xFF, d = (background >> shift) & 0xFF;
    out |= std::min<uint32_t>(255, s + (d * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

// Returns the largest absolute difference over blue, green and red.
int Distance(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return most;
}

// Largest channel difference over the frame between drawn and expected pixels.
int DrawFrameError(TRukSkinImage& image, int32_t frame) {
  // The canvas is exactly the frame's size, so Draw copies the frame without stretching and each
  // pixel can be checked against its own source pixel.
  TRukRect rect = image.GetFrameRect(frame);
  TRukPixelBuffer canvas(rect.Width(), rect.Height());
  std::fill(canvas.Bits(), canvas.Bits() + canvas.Count(), kCanvas);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, static_cast<HBITMAP>(canvas.Handle()));
  image.Draw(dc, rukRect(0, 0, rect.Width(), rect.Height()), frame);
  // Flushing before the canvas is deselected and read makes sure any batched GDI drawing has
  // reached the buffer.
  GdiFlush();
  SelectObject(dc, old);
  DeleteDC(dc);
  const uint32_t* source = image.PixelsForRead();
  int worst = 0;
  for (int32_t y = 0; y < rect.Height(); ++y)
    for (int32_t x = 0; x < rect.Width(); ++x) {
      // The source is indexed by the frame's offset inside the whole picture, using the picture's
      // full width as the row stride.
      uint32_t expected = Over(source[(rect.Top + y) * image.Width() + rect.Left + x], kCanvas);
      worst = std::max(worst, Distance(canvas.Bits()[y * rect.Width() + x] & 0xFFFFFF, expected));
    }
  return worst;
}
}  // namespace

TEST(SkinTexturesDraw, EveryFrameOfEveryTextureAtEveryDensity) {
  int textures = 0;
  for (bool dark : {false, true}) {
    TRukResourceCollection skin;
    LoadSkinFile(skin, dark);
    for (int i = 0; i < skin.Count(); ++i) {
      auto* texture = dynamic_cast<TRukResourceTexture*>(skin.Item(i).Resource.get());
      if (!texture) continue;
      ++textures;
      for (int32_t dpi : {96, 144, 192}) {
        TRukSkinImage& image = texture->Image(dpi);
        ASSERT_TRUE(image.PixelsForRead());
        for (int32_t frame = 0; frame < image.FrameCount(); ++frame)
          EXPECT_LE(DrawFrameError(image, frame), 2)
              << rukToUtf8(skin.Item(i).ID) << " frame " << frame << " at " << dpi << " dpi";
      }
    }
  }
  // Each of the two skins must hold exactly 29 textures.
  EXPECT_EQ(textures, 2 * 29);
}

TEST(SkinTexturesDraw, PushButtonStretchesItsFrameByNineParts) {
  TRukResourceCollection skin;
  LoadSkinFile(skin, false);
  TRukSkinImage& button = skin.Find<TRukResourceTexture>(u"Buttons.Textures.Button")->Image(96);
  // Frame 14 at rows 294 to 315 means 20 x 21 frames, which also fixes the row stride of 20 used
  // below.
  ASSERT_EQ(button.GetFrameRect(14), rukRect(0, 294, 20, 315));
  TRukPixelBuffer canvas(120, 40);
  std::fill(canvas.Bits(), canvas.Bits() + canvas.Count(), kCanvas);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, static_cast<HBITMAP>(canvas.Handle()));
  // Frame 1 is stretched into a 100 x 30 target at (10,5), so its corners land at (10,5) and
  // (109,34).
  button.Draw(dc, rukRect(10, 5, 110, 35), 1);
  GdiFlush();
  SelectObject(dc, old);
  DeleteDC(dc);
  const uint32_t* source = button.PixelsForRead();
  TRukRect frame = button.GetFrameRect(1);
  auto framePixel = [&](int32_t x, int32_t y) { return Over(source[(frame.Top + y) * 20 + x], kCanvas); };
  auto drawn = [&](int32_t x, int32_t y) { return canvas.Bits()[y * 120 + x] & 0xFFFFFF; };
  EXPECT_LE(Distance(drawn(10, 5), framePixel(0, 0)), 2);       // corner kept
  EXPECT_LE(Distance(drawn(109, 34), framePixel(19, 20)), 2);   // opposite corner
  EXPECT_LE(Distance(drawn(60, 5), framePixel(10, 0)), 2);      // top edge
  EXPECT_LE(Distance(drawn(60, 20), framePixel(10, 10)), 2);    // centre
  EXPECT_EQ(drawn(9, 20), kCanvas & 0xFFFFFF);                  // outside untouched
}
