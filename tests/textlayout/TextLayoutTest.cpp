/*
 * Checks the layout engine through its rows and blocks. The checks cover word wrap, truncation and
 * the end ellipsis, the WholeRowsOnly and AutoHeight options, font sizes, alignment, right-to-left
 * runs, hit testing, plain-text export and when the layout is recalculated. Every expected number
 * rests on the fixed-pitch measurer, where each character of the test font advances 7 px and rows
 * are 13 px high. The fixture keeps one layout: Layout replaces text and bounds and only ever
 * switches options on, so a test that reuses it must switch earlier options off itself.
 */
#include <gtest/gtest.h>

#include "Ruk/Base/Exceptions.h"
#include "tests/textlayout/TextLayoutTestSupport.h"

namespace {

class TextLayoutTest : public testing::Test {
 protected:
  // Options are only set to true here; a loop over cases must clear options left by the previous
  // case before calling this.
  TRukTextLayout& Layout(std::u16string text, TRukRect bounds, std::initializer_list<TRukTextLayoutOption> options = {}) {
    layout_.SetText(std::move(text), AllImports());
    layout_.SetBounds(bounds);
    for (auto option : options) layout_.SetOption(option, true);
    return layout_;
  }
  // The shown text of every row, rows separated by "|", blocks by nothing.
  std::string RowTexts() {
    std::string out;
    // Reading Rows after a setter shows the layout with the change applied, which the tests rely
    // on. Zero-width space blocks are skipped, so a blank that only marks a wrap leaves no trace,
    // while the ellipsis appears as a text block.
    for (const auto& row : layout_.Rows()) {
      if (!out.empty()) out += '|';
      for (const auto* block : row->Blocks) {
        if (block->Kind() == TRukTextBlockKind::Text)
          out += rukToUtf8(static_cast<const TRukTextLayoutTextBlock*>(block)->ShownText());
        else if (block->Kind() == TRukTextBlockKind::Space && block->Bounds().Width() > 0)
          out += ' ';
      }
    }
    return out;
  }
  // Counts only the row's text blocks and skips spaces and spans, so index 1 is the second word;
  // it throws when the row has fewer.
  const TRukTextLayoutTextBlock& TextBlock(size_t row, size_t index) {
    size_t n = 0;
    for (const auto* block : layout_.Rows()[row]->Blocks)
      if (block->Kind() == TRukTextBlockKind::Text && n++ == index)
        return *static_cast<const TRukTextLayoutTextBlock*>(block);
    throw std::out_of_range("no such text block");
  }

  // Declared before layout_, which is built from it.
  TRukFixedPitchMeasurer measurer_;
  TRukTextLayout layout_{TestFont(), measurer_};
};

using O = TRukTextLayoutOption;

// Nine characters of room: "one two " takes eight, so "three" moves to the next row. The first row
// ends at 10 + 8 * 7 = 66, and three rows measure 56 by 39 px.
TEST_F(TextLayoutTest, WordsWrapAtTheWidth) {
  Layout(u"one two three four", {10, 20, 10 + 9 * kCharWidth, 200}, {O::WordWrap});
  EXPECT_EQ(RowTexts(), "one two |three |four");
  EXPECT_FALSE(layout_.IsTruncated());
  const auto& rows = layout_.Rows();
  EXPECT_EQ(rows[0]->Bounds, (TRukRect{10, 20, 10 + 8 * kCharWidth, 20 + kLineHeight}));
  EXPECT_EQ(rows[2]->Bounds.Top, 20 + 2 * kLineHeight);
  EXPECT_EQ(layout_.MeasureSize(), (TRukSize{8 * kCharWidth, 3 * kLineHeight}));
}

TEST_F(TextLayoutTest, SpaceAtTheWrapIsNotShownOnTheNextRow) {
  // The space does not fit after "aaa" and only marks the break.
  Layout(u"aaa bbb", {0, 0, 3 * kCharWidth, 100}, {O::WordWrap});
  EXPECT_EQ(RowTexts(), "aaa|bbb");
  // The second row starts at x 0, so the wrapping space takes no room there.
  EXPECT_EQ(TextBlock(1, 0).Position.X, 0);
}

TEST_F(TextLayoutTest, WordLongerThanTheWidthStandsAloneWithEllipsis) {
  Layout(u"ab abcdefghij cd", {0, 0, 50, 100}, {O::WordWrap, O::EndEllipsis});
  // Ellipsis 7 px wide: the long word keeps 42 px, the ellipsis starts one pixel after it.
  EXPECT_EQ(RowTexts(), "ab |abcdef\u2026|cd");
  EXPECT_TRUE(layout_.IsTruncated());
  const auto& row = *layout_.Rows()[1];
  ASSERT_NE(row.EndEllipsis(), nullptr);
  // Width 50 holds six characters (42 px), a one-pixel gap and the 7-px ellipsis, which ends
  // exactly at 50.
  EXPECT_EQ(row.EndEllipsis()->Position.X, 6 * kCharWidth + 1);
  EXPECT_EQ(row.Bounds.Right, 6 * kCharWidth + 1 + kCharWidth);

  // Switching EndEllipsis off lays the row out again, and the whole long word shows, overflowing
  // the width.
  layout_.SetOption(O::EndEllipsis, false);
  EXPECT_EQ(RowTexts(), "ab |abcdefghij|cd");
}

TEST_F(TextLayoutTest, WithoutWrapTheRestOfACutRowIsSkipped) {
  // Without wrap, "bbb" crosses the 30-px limit (28 to 49) but is still shown whole; everything
  // after it up to the line break is dropped.
  Layout(u"aaa bbb ccc\nddd", {0, 0, 30, 100});
  EXPECT_EQ(RowTexts(), "aaa bbb|ddd");
  EXPECT_TRUE(layout_.IsTruncated());
  layout_.SetOption(O::EndEllipsis, true);
  EXPECT_EQ(RowTexts(), "aaa \u2026|ddd");  // limit 23: "bbb" shows nothing, the space narrows to 2 px
}

TEST_F(TextLayoutTest, RightAlignedTooLongRowIsPlacedWholeFromTheLeftEdge) {
  // The bounds are 40 px wide and the row needs 9 * 7 = 63. Instead of right alignment pushing it
  // out on the left, the row starts at the left edge, 5.
  Layout(u"aaaa bbbb", {5, 0, 45, 100});
  layout_.SetHorizontalAlignment(TRukTextHorizontalAlignment::Right);
  EXPECT_EQ(RowTexts(), "aaaa bbbb");
  EXPECT_TRUE(layout_.IsTruncated());
  EXPECT_EQ(layout_.Rows()[0]->Bounds.Left, 5);
  EXPECT_EQ(layout_.Rows()[0]->Bounds.Width(), 9 * kCharWidth);
}

TEST_F(TextLayoutTest, SizeTagSharesTheBaseline) {
  Layout(u"a[SIZE=20]b[/SIZE]c", {0, 0, 300, 300});
  // 20 pt at 96 dpi in the test font: 27 px high, descent 7, leading 3.
  constexpr int kBigAscent = 20, kBigLineHeight = 30;
  const auto& a = TextBlock(0, 0);
  const auto& b = TextBlock(0, 1);
  const auto& c = TextBlock(0, 2);
  // Blocks share one baseline: top plus ascent matches for ascents 9 and 20. The larger b
  // therefore sits at the row top, and a and c sit 11 px lower.
  EXPECT_EQ(a.Position.Y + kAscent, b.Position.Y + kBigAscent);
  EXPECT_EQ(c.Position.Y, a.Position.Y);
  EXPECT_EQ(b.Position.Y, 0);
  EXPECT_EQ(b.Width, 16);
  // c follows at 7 + 16 = 23 px, right after the wider b.
  EXPECT_EQ(c.Position.X, kCharWidth + 16);
  EXPECT_EQ(layout_.Rows()[0]->Bounds.Height(), kBigLineHeight);
}

TEST_F(TextLayoutTest, SizesFollowDensityFactorsAndNesting) {
  TRukTextFont font = TestFont();
  font.PixelsPerInch = 192;
  layout_.SetFont(font);
  Layout(u"[SIZE=9]a[BIG][BIG]b[/BIG]c[/BIG]d[/SIZE]e", {0, 0, 500, 500});
  // 9 pt at 192 dpi is 24 px (advance 14); 9 x 1.1 rounds to 10 pt (27 px,
  // advance 16), 10 x 1.1 to 11 pt (29 px, advance 17).
  std::vector<int> widths;
  // In order the text blocks are a at 9 pt, b at 11 pt, c at 10 pt, d back at 9 pt, and e after
  // the closing size tag, also 9 pt at 192 dpi.
  for (int i = 0; i < 5; ++i) widths.push_back(TextBlock(0, i).Width);
  EXPECT_EQ(widths, (std::vector<int>{14, 17, 16, 14, 14}));
}

TEST_F(TextLayoutTest, WholeRowsOnlyDropsAPartlyVisibleRow) {
  // 19 px holds one full row and part of a second, and the third row does not fit at all.
  const TRukRect oneAndAHalf{0, 0, 100, kLineHeight * 3 / 2};
  Layout(u"aaa\nbbb\nccc", oneAndAHalf);
  EXPECT_EQ(RowTexts(), "aaa|bbb");
  EXPECT_TRUE(layout_.IsTruncated());
  layout_.SetOption(O::WholeRowsOnly, true);
  EXPECT_EQ(RowTexts(), "aaa");
  // AutoHeight lets the layout grow past the bounds' height, so all rows show and nothing is
  // truncated even with WholeRowsOnly still on.
  layout_.SetOption(O::AutoHeight, true);
  EXPECT_EQ(RowTexts(), "aaa|bbb|ccc");
  EXPECT_FALSE(layout_.IsTruncated());
}

TEST_F(TextLayoutTest, StoppingGivesTheLastRowTheEllipsis) {
  // The height fits exactly two rows, so the third is cut, and the ellipsis goes on the last
  // visible row at 3 * 7 + 1 = 22.
  Layout(u"aaa\nbbb\nccc", {0, 0, 100, 2 * kLineHeight}, {O::EndEllipsis});
  EXPECT_EQ(RowTexts(), "aaa|bbb\u2026");
  EXPECT_EQ(layout_.Rows()[1]->EndEllipsis()->Position.X, 3 * kCharWidth + 1);
}

// Rows without text after the last visible one cut nothing off; text after
// them still does.
TEST_F(TextLayoutTest, TextThatFitsTheHeightExactlyHasNoEllipsis) {
  struct TCase {
    const char16_t* Text;
    int Rows;
    std::initializer_list<O> Options;
    const char* Shown;
    bool Truncated;
  };
  for (const TCase& c : {TCase{u"aaa\nbbb", 2, {O::EndEllipsis}, "aaa|bbb", false},
                         TCase{u"aaa\n", 1, {O::EndEllipsis}, "aaa", false},
                         TCase{u"aaa\n\n", 1, {O::EndEllipsis, O::WholeRowsOnly}, "aaa", false},
                         TCase{u"aaa\n", 1, {O::EndEllipsis, O::WordWrap}, "aaa", false},
                         TCase{u"aaa\n\nbbb", 1, {O::EndEllipsis}, "aaa\u2026", true},
                         TCase{u"aaa\nbbb", 1, {O::EndEllipsis}, "aaa\u2026", true}}) {
    // Layout only switches options on, so options from the previous case are cleared here first.
    layout_.SetOption(O::WholeRowsOnly, false);
    layout_.SetOption(O::WordWrap, false);
    Layout(c.Text, {0, 0, 100, c.Rows * kLineHeight}, c.Options);
    EXPECT_EQ(RowTexts(), c.Shown) << rukToUtf8(c.Text);
    EXPECT_EQ(layout_.IsTruncated(), c.Truncated) << rukToUtf8(c.Text);
  }
}

// A cut block loses what lies beyond the limit: the last characters of a
// left-to-right word, the first of a right-to-left one (drawn rightmost).
TEST_F(TextLayoutTest, CutBlockLosesTheCharactersBeyondTheLimit) {
  struct TCase {
    const char16_t* Text;
    const char* Shown;
  };
  for (const TCase& c : {TCase{u"abcde", "abc\u2026"}, TCase{u"\u05D0\u05D1\u05D2\u05D3\u05D4", "\u05D2\u05D3\u05D4\u2026"},
                         TCase{u"\u05D0\U0001D11E\u05D2\u05D3", "\u05D2\u05D3\u2026"}}) {
    Layout(c.Text, {0, 0, 4 * kCharWidth, kLineHeight}, {O::EndEllipsis});
    EXPECT_EQ(RowTexts(), c.Shown) << rukToUtf8(c.Text);
    const auto& block = TextBlock(0, 0);
    // Every shown character is 7 px wide, so Width is seven times ShownCount, and one width is
    // kept per shown character.
    EXPECT_EQ(block.Width, 7 * static_cast<int>(block.ShownCount));
    EXPECT_EQ(block.ShownWidths().size(), block.ShownCount);
  }
}

TEST_F(TextLayoutTest, LineBreakAloneGivesTwoEmptyRows) {
  // A lone line break gives a row before it and a row after it, each zero wide and one line high,
  // stacked.
  Layout(u"\n", {0, 0, 100, 100});
  const auto& rows = layout_.Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->Bounds, (TRukRect{0, 0, 0, kLineHeight}));
  EXPECT_EQ(rows[1]->Bounds, (TRukRect{0, kLineHeight, 0, 2 * kLineHeight}));
  EXPECT_EQ(layout_.MeasureSize(), (TRukSize{0, 2 * kLineHeight}));
}

TEST_F(TextLayoutTest, AlignmentsPlaceRowsInTheBounds) {
  struct TCase {
    TRukTextHorizontalAlignment Horizontal;
    TRukTextVerticalAlignment Vertical;
    TRukPoint FirstRow;
  };
  const TRukRect bounds{10, 10, 110, 110};  // text "ab\nabcd": rows 14 and 28 wide, 26 high
  for (const auto& c : {TCase{TRukTextHorizontalAlignment::Left, TRukTextVerticalAlignment::Top, {10, 10}},
                        TCase{TRukTextHorizontalAlignment::Right, TRukTextVerticalAlignment::Bottom, {96, 84}},
                        TCase{TRukTextHorizontalAlignment::Center, TRukTextVerticalAlignment::Center, {53, 47}}}) {
    // With rows 14 and 28 wide and 26 high: right and bottom alignment put the first row at 110 -
    // 14 = 96 and 110 - 26 = 84. Centring puts it at 10 + (100 - 14) / 2 = 53 and 10 + (100 - 26)
    // / 2 = 47.
    Layout(u"ab\nabcd", bounds);
    layout_.SetHorizontalAlignment(c.Horizontal);
    layout_.SetVerticalAlignment(c.Vertical);
    EXPECT_EQ(TextBlock(0, 0).Position, c.FirstRow) << int(c.Horizontal);
    // The right edges differ by 28 - 14 = 14 when left aligned, 0 when right aligned and 7 when
    // centred.
    EXPECT_EQ(layout_.Rows()[1]->Bounds.Right - layout_.Rows()[0]->Bounds.Right,
              c.Horizontal == TRukTextHorizontalAlignment::Left ? 14 : c.Horizontal == TRukTextHorizontalAlignment::Right ? 0 : 7);
  }
}

TEST_F(TextLayoutTest, RightToLeftRunsAreMirrored) {
  Layout(u"\u05D0\u05D1 \u05D2\u05D3 x", {0, 0, 200, 100});
  // The run (two words and the blank between) reverses; the trailing blank
  // and the Latin word after it stay in place.
  EXPECT_EQ(rukToUtf8(TextBlock(0, 0).Text()), "\u05D0\u05D1");
  // Inside the reversed 35-px run, the second word is at 0, the blank at 14 and the first word at
  // 21. The trailing blank takes 35..42, and x starts at 42.
  EXPECT_EQ(TextBlock(0, 0).Position.X, 3 * kCharWidth);
  EXPECT_EQ(TextBlock(0, 1).Position.X, 0);
  EXPECT_EQ(TextBlock(0, 2).Position.X, 6 * kCharWidth);
}

TEST_F(TextLayoutTest, HitTestReportsTheInnermostLink) {
  Layout(u"go [URL=a]x [URL=b]yy[/URL][/URL] z", {0, 0, 300, 100});
  TRukTextLayoutHitInfo hit;
  // The row runs "go " 0..21, x 21..28, blank 28..35, yy 35..49, blank 49..56, then z. Points 22,
  // 36 and 50 therefore hit x, yy and the blank after the links.
  ASSERT_TRUE(layout_.HitTest({3 * kCharWidth + 1, 5}, hit));  // "x"
  ASSERT_NE(hit.Hyperlink, nullptr);
  EXPECT_EQ(hit.Hyperlink->Target, u"a");
  ASSERT_TRUE(layout_.HitTest({5 * kCharWidth + 1, 5}, hit));  // "yy"
  EXPECT_EQ(hit.Hyperlink->Target, u"b");
  ASSERT_TRUE(layout_.HitTest({7 * kCharWidth + 1, 5}, hit));  // the blank after the links
  EXPECT_EQ(hit.Block->Kind(), TRukTextBlockKind::Space);
  EXPECT_EQ(hit.Hyperlink, nullptr);
  // A point right of the last block hits nothing, and the result's Block is cleared.
  EXPECT_FALSE(layout_.HitTest({200, 5}, hit));
  EXPECT_EQ(hit.Block, nullptr);
}

TEST_F(TextLayoutTest, ToStringKeepsTextBlanksAndLineBreaksOnly) {
  // Empty bounds are enough for ToString. Spans drop out, and both the real and the escaped line
  // break become CRLF.
  Layout(u"[B]one two[/B]\n[URL=x]me@a.b[/URL]\\n[COLOR=Red]c[/COLOR]", {});
  EXPECT_EQ(layout_.ToString(), u"one two\r\nme@a.b\r\nc");
}

TEST_F(TextLayoutTest, RecalculatesOnlyAfterAChange) {
  Layout(u"aaa bbb", {0, 0, 100, 100}, {O::WordWrap});
  const TRukTextLayoutRow* first = layout_.Rows()[0].get();
  layout_.SetBounds({0, 0, 100, 100});
  // Equal bounds and an option number that names no option change nothing, so the rows are still
  // the same objects.
  layout_.SetOption(9, true);  // beyond the option ordinals
  EXPECT_EQ(layout_.Rows()[0].get(), first);
  TRukTextFont recoloured = TestFont();
  recoloured.Color = clRed;
  // A font that differs only in colour keeps the rows, though Font reports the new colour.
  layout_.SetFont(recoloured);
  EXPECT_EQ(layout_.Rows()[0].get(), first);
  EXPECT_EQ(layout_.Font().Color, clRed);
  // Four characters wide: "aaa " is 28 px and fills the row, so "bbb" wraps.
  layout_.SetBounds({0, 0, 4 * kCharWidth, 100});
  EXPECT_EQ(RowTexts(), "aaa |bbb");
  TRukTextFont bigger = TestFont();
  bigger.Size = 18;  // twice the advance: the words no longer share a row
  layout_.SetFont(bigger);
  // At 18 pt each character advances 14 px, so "aaa" alone is 42 px, wider than the 28-px row.
  EXPECT_EQ(TextBlock(0, 0).Width, 3 * 14);
  EXPECT_EQ(RowTexts(), "aaa|bbb");
}

TEST(TextLayoutRow, SecondOrMissingEllipsisIsAnInvalidOperation) {
  // AddEndEllipsis needs a block and accepts only one per row. Both misuses throw
  // ERukInvalidOperation with the messages checked below.
  TRukTextLayoutRow row(0);
  auto ellipsis = [] { return std::make_unique<TRukTextLayoutTextBlock>(u"\u2026"); };
  try {
    row.AddEndEllipsis(nullptr, 100);
    FAIL();
  } catch (const ERukInvalidOperation& e) {
    EXPECT_EQ(e.Message(), u"Row: the EndEllipsis block must be specified");
  }
  row.AddEndEllipsis(ellipsis(), 100);
  try {
    row.AddEndEllipsis(ellipsis(), 100);
    FAIL();
  } catch (const ERukInvalidOperation& e) {
    EXPECT_EQ(e.Message(), u"Row: the EndEllipsis block is already specified");
  }
}

}  // namespace
