// The layout with real fonts through GDI, checked by the pixels it paints
// into a 32-bit DIB section.
#include <gtest/gtest.h>

#include <vector>

#include "Ruk/UI/TextLayout/GdiTextCanvas.h"
#include "Ruk/UI/TextLayout/TextLayout.h"

namespace {

// The size of the memory bitmap; InkIn clamps every rectangle to it.
constexpr int kWidth = 300, kHeight = 120;

TRukTextFont Tahoma(int size = 10) {
  TRukTextFont font;
  font.Name = u"Tahoma";
  font.Size = size;
  font.Color = clBlack;
  return font;
}

// Each test paints into one white bitmap through a GDI canvas, and the layout measures with that
// canvas's measurer, so measuring and painting share the same DC and fonts.
class GdiTextLayoutTest : public testing::Test {
 protected:
  // The bitmap starts white, so any pixel that is not white counts as ink.
  GdiTextLayoutTest() { Clear(); }

  COLORREF Pixel(int x, int y) const { return GetPixel(bitmap_.Dc(), x, y); }
  bool IsWhite(int x, int y) const { return Pixel(x, y) == RGB(255, 255, 255); }
  // Pixels inside rect that are not white.
  int InkIn(const TRukRect& rect) const {
    // The rectangle is clamped to the bitmap, so callers may pass one that reaches past its edges
    // and no pixel outside is read.
    int ink = 0;
    for (int y = std::max(rect.Top, 0); y < std::min(rect.Bottom, kHeight); ++y)
      for (int x = std::max(rect.Left, 0); x < std::min(rect.Right, kWidth); ++x) ink += !IsWhite(x, y);
    return ink;
  }
  // Unlike InkIn, nothing is clamped: the rectangle must lie inside the bitmap, as the 200-pixel
  // window does.
  std::vector<COLORREF> PixelsIn(const TRukRect& rect) const {
    std::vector<COLORREF> pixels;
    for (int y = rect.Top; y < rect.Bottom; ++y)
      for (int x = rect.Left; x < rect.Right; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  }
  void Clear() { rukFillRect(bitmap_.Dc(), {0, 0, kWidth, kHeight}, RGB(255, 255, 255)); }
  // Measures with GDI directly, after selecting the font through the measurer, which gives an
  // expectation independent of the layout's own arithmetic.
  int Extent(const TRukTextFont& font, const wchar_t* text) {
    // The measurer selects fonts into the bitmap's DC.
    static_cast<TRukGdiTextMeasurer&>(canvas_.Measurer()).Select(font);
    SIZE size{};
    GetTextExtentPoint32W(bitmap_.Dc(), text, lstrlenW(text), &size);
    return size.cx;
  }

  // Declaration order is construction order: canvas_ needs the bitmap's DC and layout_ needs the
  // canvas's measurer, so these three must stay in this order.
  TRukMemoryCanvas bitmap_{nullptr, kWidth, kHeight};
  TRukGdiTextCanvas canvas_{bitmap_.Dc(), Tahoma()};
  TRukTextLayout layout_{Tahoma(), canvas_.Measurer()};
};

TEST_F(GdiTextLayoutTest, MeasuresWithTheRealFont) {
  layout_.SetText(u"Hello [B]world[/B]", TRukTextImportSettings::All());
  layout_.SetBounds({0, 0, kWidth, kHeight});
  TEXTMETRICW tm{};
  static_cast<TRukGdiTextMeasurer&>(canvas_.Measurer()).Select(Tahoma());
  GetTextMetricsW(bitmap_.Dc(), &tm);
  TRukTextFont bold = Tahoma();
  bold.Style.Set(TRukFontStyle::Bold, true);
  // The one row must be exactly as wide as the plain run plus the bold run, and as high as the
  // font's height plus its external leading.
  const int expected = Extent(Tahoma(), L"Hello ") + Extent(bold, L"world");
  EXPECT_EQ(layout_.MeasureSize(), (TRukSize{expected, int(tm.tmHeight + tm.tmExternalLeading)}));
  EXPECT_GT(Extent(bold, L"world"), Extent(Tahoma(), L"world"));
}

TEST_F(GdiTextLayoutTest, WrapsAndCutsWithinTheWidth) {
  // Two pixels wider than "one two" lets that pair share a row, so the six words need at least
  // three rows.
  const int width = Extent(Tahoma(), L"one two") + 2;
  layout_.SetText(u"one two three four five six", TRukTextImportSettings::All());
  layout_.SetBounds({0, 0, width, kHeight});
  layout_.SetOption(TRukTextLayoutOption::WordWrap, true);
  ASSERT_GE(layout_.Rows().size(), 3u);
  for (const auto& row : layout_.Rows()) EXPECT_LE(row->Bounds.Right, width);
  EXPECT_FALSE(layout_.IsTruncated());

  // Bounds and word wrap stay as set above; a single word wider than the box cannot wrap, so it
  // stays on one row that is cut and ends in an ellipsis.
  layout_.SetText(u"unbreakablewordwiderthanthebox", TRukTextImportSettings::All());
  layout_.SetOption(TRukTextLayoutOption::EndEllipsis, true);
  ASSERT_EQ(layout_.Rows().size(), 1u);
  EXPECT_TRUE(layout_.IsTruncated());
  EXPECT_LE(layout_.Rows()[0]->Bounds.Right, width + 1);
  ASSERT_NE(layout_.Rows()[0]->EndEllipsis(), nullptr);
}

TEST_F(GdiTextLayoutTest, PaintsColoredTextOnlyInsideItsBlocks) {
  layout_.SetFont(Tahoma(20));
  layout_.SetText(u"[COLOR=Red]WWW[/COLOR] [BACKCOLOR=Blue]MM MM[/BACKCOLOR]", TRukTextImportSettings::All());
  // The layout starts at (10, 10), so the strips above and to the left of that point must stay
  // white.
  layout_.SetBounds({10, 10, kWidth, kHeight});
  layout_.Draw(canvas_);

  const auto& blocks = layout_.Rows()[0]->Blocks;
  TRukRect red, blue;
  // The block whose text is WWW gives the red rectangle; every other text block is united into the
  // blue one.
  for (const auto* block : blocks) {
    if (block->Kind() != TRukTextBlockKind::Text) continue;
    if (static_cast<const TRukTextLayoutTextBlock*>(block)->Text() == u"WWW") red = block->Bounds();
    else blue = blue.United(block->Bounds());
  }
  int redPixels = 0;
  for (int y = red.Top; y < red.Bottom; ++y)
    for (int x = red.Left; x < red.Right; ++x) {
      const COLORREF c = Pixel(x, y);
      // A pixel counts as red when its red channel is high and the other two are low, which allows
      // for blended edge pixels.
      redPixels += GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80;
    }
  EXPECT_GT(redPixels, 20);
  // The fill covers the cells of both words and the blank between them.
  EXPECT_EQ(Pixel(blue.Left, blue.Top), RGB(0, 0, 255));
  EXPECT_EQ(Pixel(blue.Left + blue.Width() / 2, blue.Top + 1), RGB(0, 0, 255));
  EXPECT_EQ(Pixel(blue.Right - 1, blue.Bottom - 1), RGB(0, 0, 255));
  // Nothing above, left of or below the row.
  EXPECT_EQ(InkIn({0, 0, kWidth, 10}) + InkIn({0, 0, 10, kHeight}), 0);
  // Nothing may be painted below the row's bottom, so neither the fill nor the glyphs spill past
  // it.
  EXPECT_EQ(InkIn({0, layout_.Rows()[0]->Bounds.Bottom, kWidth, kHeight}), 0);
}

// Scrolled text shows exactly what the same text laid out at the scrolled
// place shows: pixel for pixel, and nothing outside the window.
TEST_F(GdiTextLayoutTest, DrawClipsToTheRectAndScrollsByTheOffset) {
  layout_.SetText(u"first\nsecond", TRukTextImportSettings::All());
  layout_.SetBounds({0, 0, 200, 200});
  layout_.SetOption(TRukTextLayoutOption::AutoHeight, true);
  ASSERT_EQ(layout_.Rows().size(), 2u);
  const int rowHeight = layout_.Rows()[0]->Bounds.Height();
  const int secondTop = layout_.Rows()[1]->Bounds.Top;
  // The window is one row high, so an offset of minus the second row's top must bring exactly the
  // second row into it.
  const TRukRect window{0, 0, 200, rowHeight};
  // Each reference is drawn by a separate one-line layout on a cleared bitmap and read back from
  // the window; a left of 30 gives the horizontally shifted reference.
  auto drawnAlone = [&](const char16_t* text, int left) {
    Clear();
    TRukTextLayout alone{Tahoma(), canvas_.Measurer()};
    alone.SetText(text, TRukTextImportSettings::All());
    alone.SetBounds({left, 0, left + 200, rowHeight});
    alone.Draw(canvas_);
    return PixelsIn(window);
  };
  const std::vector<COLORREF> first = drawnAlone(u"first", 0), second = drawnAlone(u"second", 0),
                              firstMoved = drawnAlone(u"first", 30);
  // The references must differ from each other, or a Draw that ignored the offset would still
  // pass.
  ASSERT_NE(first, second);
  ASSERT_NE(first, firstMoved);

  struct TCase {
    TRukPoint offset;
    const std::vector<COLORREF>& shows;
  };
  // Example: the offset {0, -secondTop} moves the second row up into the window, and the result
  // must match "second" laid out alone at the top.
  for (const TCase& c : {TCase{{0, 0}, first}, TCase{{0, -secondTop}, second}, TCase{{30, 0}, firstMoved}}) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset.X << ", " << c.offset.Y);
    Clear();
    layout_.Draw(canvas_, window, c.offset);
    EXPECT_TRUE(PixelsIn(window) == c.shows);
    // Everything below the window's row and to the right of its 200-pixel width must stay white,
    // which shows that Draw clips to the window.
    EXPECT_EQ(InkIn({0, rowHeight, kWidth, kHeight}) + InkIn({200, 0, kWidth, kHeight}), 0);
  }
}

// The text must be laid out with the font already on the canvas and centred both ways in the 100
// by 40 rectangle, leaving everything outside it white.
TEST_F(GdiTextLayoutTest, DrawFormattedTextUsesTheCanvasFont) {
  rukDrawFormattedText(canvas_, u"[B]Bold[/B] text", {0, 0, 100, 40}, TRukTextHorizontalAlignment::Center,
                       TRukTextVerticalAlignment::Center, true);
  EXPECT_GT(InkIn({0, 0, 100, 40}), 0);
  EXPECT_EQ(InkIn({0, 0, 100, 5}), 0);  // centred vertically in 40 px
  EXPECT_EQ(InkIn({100, 0, kWidth, kHeight}) + InkIn({0, 40, kWidth, kHeight}), 0);
}

}  // namespace
