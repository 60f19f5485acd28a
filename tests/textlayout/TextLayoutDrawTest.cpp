/*
 * Lays out formatted text, draws it onto the recording canvas and checks the recorded calls. The
 * checks cover colours and fills pushed and popped by spans, the link colour, styles and sizes,
 * the end ellipsis, whole-row clipping, visibility and the drawing offset. Each test has one
 * layout and one canvas, so a second draw in the same test must clear Draws first. The last test
 * uses the one-call drawing function instead of a layout object.
 */
#include <gtest/gtest.h>

#include "Ruk/UI/TextLayout/LinkColor.h"
#include "tests/textlayout/RecordingTextCanvas.h"
#include "tests/textlayout/TextLayoutTestSupport.h"

namespace {

class TextLayoutDrawTest : public testing::Test {
 protected:
  // Each draw also checks that every clip opened during drawing was closed again. The returned
  // list is not cleared here, so it accumulates over repeated calls.
  const std::vector<TRecordedDraw>& Draw(std::u16string text, TRukRect bounds = {0, 0, 500, 100}) {
    layout_.SetText(std::move(text), AllImports());
    layout_.SetBounds(bounds);
    layout_.Draw(canvas_);
    EXPECT_EQ(canvas_.openClips, 0);
    return canvas_.Draws;
  }
  // Returns the first text draw with exactly these characters, which is why each test uses
  // distinct words. It throws when none matches, so a missing word fails the test.
  const TRecordedDraw& Text(std::u16string_view characters) {
    for (const auto& draw : canvas_.Draws)
      if (draw.What == "text" && draw.Characters == characters) return draw;
    throw std::out_of_range("not drawn");
  }

  // Declared before layout_ because the layout is built with this canvas's measurer, and members
  // are initialised in declaration order.
  TRecordingTextCanvas canvas_{TestFont()};
  TRukTextLayout layout_{TestFont(), canvas_.Measurer()};
};

TEST_F(TextLayoutDrawTest, ColorStacksFollowTheSpans) {
  Draw(u"a [COLOR=Red]b [COLOR=Blue]c[/COLOR] d[/COLOR] [BACKCOLOR=Yellow]e f[/BACKCOLOR] g");
  EXPECT_EQ(Text(u"a").Color, clBlack);
  EXPECT_EQ(Text(u"b").Color, clRed);
  EXPECT_EQ(Text(u"c").Color, clBlue);
  EXPECT_EQ(Text(u"d").Color, clRed);
  EXPECT_EQ(Text(u"e").Fill, rukRGB(255, 255, 0));
  EXPECT_EQ(Text(u"g").Fill, clNone);
  // The blank between "e" and "f" is filled; the others are not drawn at all.
  int fills = 0;
  // Each comparison adds 1 for a fill draw and 0 otherwise.
  for (const auto& draw : canvas_.Draws) fills += draw.What == "fill";
  EXPECT_EQ(fills, 1);
}

TEST_F(TextLayoutDrawTest, NoneAndDefaultFillsDrawNoBackground) {
  Draw(u"[BACKCOLOR=clNone]a[/BACKCOLOR][BACKCOLOR=clDefault]b");
  EXPECT_EQ(Text(u"a").Fill, clNone);
  EXPECT_EQ(Text(u"b").Fill, clNone);
}

TEST_F(TextLayoutDrawTest, LinksTakeABlueDerivedFromTheTextColor) {
  Draw(u"[URL=x]a[/URL] [COLOR=White][URL=y]b[/URL]c");
  const uint32_t fromBlack = rukLinkColorFromTextColor(0);
  EXPECT_EQ(uint32_t(Text(u"a").Color), fromBlack);
  EXPECT_EQ(uint32_t(Text(u"b").Color), rukLinkColorFromTextColor(0xFFFFFF));
  EXPECT_EQ(Text(u"c").Color, clWhite);  // the closing link popped its colour
  const TRukHSL hsl = rukRGBToHSL(fromBlack);
  EXPECT_NEAR(hsl.H, 154, 1);
  EXPECT_GE(hsl.S, 153);
  EXPECT_NEAR(hsl.L, 100, 1);
  EXPECT_GT(rukBlue(fromBlack), rukRed(fromBlack));

  // An explicit link colour replaces the colour derived from the text. Draws is cleared first so
  // that Text finds the new draw rather than the old one.
  layout_.SetLinkColor(clRed);
  canvas_.Draws.clear();
  layout_.Draw(canvas_);
  EXPECT_EQ(Text(u"a").Color, clRed);
}

TEST_F(TextLayoutDrawTest, StylesSizesAndUnderlinedBlanks) {
  Draw(u"[B]a[/B] [U]b c[/U] d [SIZE=20]e");
  EXPECT_TRUE(Text(u"a").Font.Style.Has(TRukFontStyle::Bold));
  EXPECT_FALSE(Text(u"b").Font.Style.Has(TRukFontStyle::Bold));
  EXPECT_TRUE(Text(u"b").Font.Style.Has(TRukFontStyle::Underline));
  EXPECT_EQ(Text(u"e").Font.Size, 20);
  std::vector<TRukRect> blanks;
  for (const auto& draw : canvas_.Draws)
    if (draw.What == "blank") blanks.push_back(draw.Rect);
  // Only the blank inside the underlined span continues the underline.
  ASSERT_EQ(blanks.size(), 1u);
  // The one recorded blank spans exactly the gap from the right edge of b to the left edge of c.
  EXPECT_EQ(blanks[0].Left, Text(u"b").Rect.Right);
  EXPECT_EQ(blanks[0].Right, Text(u"c").Rect.Left);
}

TEST_F(TextLayoutDrawTest, EllipsisIsDrawnWithTheShownCharactersOnly) {
  layout_.SetOption(TRukTextLayoutOption::EndEllipsis, true);
  Draw(u"abcdefgh", {0, 0, 5 * kCharWidth, 20});
  EXPECT_EQ(Text(u"abcd").Rect.Width(), 4 * kCharWidth);
  // With five characters of room, four characters fit (28 px), and the ellipsis starts one pixel
  // after them, at 29.
  EXPECT_EQ(Text(u"\u2026").Rect.Left, 4 * kCharWidth + 1);
}

TEST_F(TextLayoutDrawTest, WholeRowsOnlyDrawsOneOfOneAndAHalfRows) {
  // kLineHeight * 3 / 2 is 19 px for 13-px rows, so the second row is only partly inside and is
  // drawn unless WholeRowsOnly is on.
  const TRukRect oneAndAHalf{0, 0, 100, kLineHeight * 3 / 2};
  Draw(u"aaa\nbbb", oneAndAHalf);
  EXPECT_EQ(canvas_.Draws.size(), 2u);
  canvas_.Draws.clear();
  layout_.SetOption(TRukTextLayoutOption::WholeRowsOnly, true);
  layout_.Draw(canvas_);
  ASSERT_EQ(canvas_.Draws.size(), 1u);
  EXPECT_EQ(canvas_.Draws[0].Characters, u"aaa");
}

TEST_F(TextLayoutDrawTest, InvisibleRectDrawsNothingAndOffsetMovesTheOrigin) {
  // Visible lies away from the layout's bounds, so nothing is drawn and no clip is even opened.
  canvas_.Visible = {600, 600, 700, 700};
  Draw(u"a");
  EXPECT_TRUE(canvas_.Draws.empty());
  EXPECT_TRUE(canvas_.Clips.empty());

  canvas_.Visible = {0, 0, 1000, 1000};
  // This overload clips to the given rectangle and passes the offset to BeginClip, as the recorded
  // clip and offset show.
  layout_.Draw(canvas_, {0, 0, 50, 50}, {3, -4});
  ASSERT_EQ(canvas_.Offsets.size(), 1u);
  EXPECT_EQ(canvas_.Offsets[0], (TRukPoint{3, -4}));
  EXPECT_EQ(canvas_.Clips[0], (TRukRect{0, 0, 50, 50}));
  EXPECT_EQ(canvas_.Draws.size(), 1u);
}

TEST(DrawFormattedText, DetectsWebAddressesButNotEmailsAndHonoursAlignment) {
  TRecordingTextCanvas canvas(TestFont());
  rukDrawFormattedText(canvas, u"www.a.b me@c.d\\n[B]x", {0, 0, 200, 100}, TRukTextHorizontalAlignment::Right,
                       TRukTextVerticalAlignment::Bottom, false);
  // Web addresses become links but the e-mail stays black text, and the escaped line break puts x
  // on a second row. Right and bottom alignment place x at the bounds' right edge 200 and bottom
  // edge 100.
  ASSERT_EQ(canvas.Draws.size(), 3u);  // two words and "x"; the blank is not drawn
  EXPECT_EQ(uint32_t(canvas.Draws[0].Color), rukLinkColorFromTextColor(0));
  EXPECT_EQ(canvas.Draws[1].Color, clBlack);
  EXPECT_EQ(canvas.Draws[2].Characters, u"x");
  EXPECT_EQ(canvas.Draws[2].Rect.Right, 200);
  EXPECT_EQ(canvas.Draws[2].Rect.Bottom, 100);

  // Zero-width bounds, bounds outside Visible and empty text draw nothing, so the count stays at
  // three.
  for (const TRukRect rect : {TRukRect{0, 0, 0, 10}, TRukRect{2000, 0, 2100, 10}})
    rukDrawFormattedText(canvas, u"a", rect, {}, {}, true);
  rukDrawFormattedText(canvas, u"", {0, 0, 10, 10}, {}, {}, true);
  EXPECT_EQ(canvas.Draws.size(), 3u);
}

}  // namespace
