/*
 * Checks how formatted text is split into layout blocks. Each parameterised case imports a string
 * with every import setting on and compares the block list, rendered by DescribeBlocks, with the
 * expected description. The Markup cases cover tags, sizes, colours, links and line breaks; the
 * Detection cases cover e-mail addresses, web addresses and time codes turned into links. The
 * remaining tests check that detection follows the settings and call the colour, time-code and
 * e-mail parsers directly.
 */
#include <gtest/gtest.h>

#include "Ruk/UI/TextLayout/EmailDetector.h"
#include "Ruk/UI/TextLayout/MarkupColor.h"
#include "Ruk/UI/TextLayout/TimeCode.h"
#include "tests/textlayout/TextLayoutTestSupport.h"

namespace {

struct TImportCase {
  const char16_t* Text;
  const char* Blocks;
};

// Imports into a fresh block list on each call, so no case sees blocks of an earlier one.
std::string Import(std::u16string_view text, TRukTextImportSettings settings = AllImports()) {
  TRukTextLayoutBlockList blocks;
  rukImportFormattedText(text, settings, blocks);
  return DescribeBlocks(blocks);
}

class TextImporterCases : public testing::TestWithParam<TImportCase> {};

TEST_P(TextImporterCases, ProducesBlocks) { EXPECT_EQ(Import(GetParam().Text), GetParam().Blocks); }

// In these cases point sizes are clamped to 1..200 (500 becomes 200, 0 and -3 become 1), while a
// non-numeric or empty size becomes a factor of 1. A blank and a tab each give their own space
// block, and the two characters backslash-n give a line break.
INSTANTIATE_TEST_SUITE_P(
    Markup, TextImporterCases,
    testing::Values(
        TImportCase{u"a [B]bold[/B] c", "a _ <b> bold </b> _ c"},
        TImportCase{u"[b]x[/B][i]y[/i][u]z[/u][s]w[/s]", "<b> x </b> <i> y </i> <u> z </u> <s> w </s>"},
        TImportCase{u"[B=1]x[/B]", "<b> x </b>"},                 // a value to a plain tag is ignored
        TImportCase{u"a[b", "a [ b"},                             // no "]" later: not a tag
        TImportCase{u"[X]a", "[ X ] a"},                          // unknown name: not a tag
        TImportCase{u"[/B]a[/URL][/SIZE][/COLOR]b", "a b"},       // closing tags with nothing open vanish
        TImportCase{u"[B]a[/B][/B]b", "<b> a </b> b"},
        TImportCase{u"[SIZE=20]a[/SIZE]", "<size=20> a </size>"},
        TImportCase{u"[SIZE=500]a[SIZE=0]b[SIZE=-3]c", "<size=200> a <size=1> b <size=1> c"},
        TImportCase{u"[SIZE=1.5]a[SIZE=x]b[SIZE=]c", "<size*1.5> a <size*1> b <size*1> c"},
        TImportCase{u"[BIG]a[/BIG][SMALL]b[/SMALL]", "<size*1.1> a </size> <size*0.9> b </size>"},
        TImportCase{u"[SIZE=9]a[/BIG]b[/SMALL]", "<size=9> a </size> b"},  // size tags share one stack
        TImportCase{u"[COLOR=Red]a[/COLOR]", "<color=FF0000> a </color>"},
        TImportCase{u"[COLOR=clBlue]a[BACKCOLOR=#FF8000]b", "<color=0000FF> a <fill=FF8000> b"},
        TImportCase{u"[COLOR=#abc]a[COLOR=WindowText]b", "<color=0ABC00> a <color=sys8> b"},
        TImportCase{u"[COLOR=$FF]a[COLOR=zz]b", "<color=FF0000> a <color=000000> b"},
        TImportCase{u"[URL=https://vexal.org]site[/URL]", "<link=https://vexal.org> site </link>"},
        TImportCase{u"a\r\nb\rc\nd\n\re", "a / b / c / d / / e"},
        TImportCase{u"a\\nb", "a / b"},
        TImportCase{u"a \tb", "a _ _ b"},
        TImportCase{u"(a)\\x", "( a ) \\ x"},
        TImportCase{u"x\u3001y\u201Cz\u201D", "x \u3001 y \u201C z \u201D"}));

INSTANTIATE_TEST_SUITE_P(
    Detection, TextImporterCases,
    testing::Values(
        TImportCase{u"mail me@vexal.org now", "mail _ <link=mailto:me@vexal.org> me@vexal.org </link> _ now"},
        TImportCase{u"a.b+c@x-y.z", "<link=mailto:a.b+c@x-y.z> a.b+c@x-y.z </link>"},
        TImportCase{u"me@-x.org @x.org me@x..org me@x.org.", "me@-x.org _ @x.org _ me@x..org _ me@x.org."},
        TImportCase{u"see http://a.b/c?d=1", "see _ <link=http://a.b/c?d=1> http://a.b/c?d=1 </link>"},
        TImportCase{u"www.vexal.org", "<link=https://www.vexal.org> www.vexal.org </link>"},
        TImportCase{u"www.x WWW.x.y www.", "www.x _ WWW.x.y _ www."},
        TImportCase{u"[URL=http://a]www.b.c me@d.e[/URL]", "<link=http://a> www.b.c _ me@d.e </link>"},
        TImportCase{u"1:23 at (0:05) [B]2:00", "<link=time:83> 1:23 </link> _ at _ ( <link=time:5> 0:05 </link> ) "
                                               "_ <b> 2:00"},
        TImportCase{u"at 1:02:03.5 x)1:00 9:7", "at _ <link=time:3723> 1:02:03.5 </link> _ x ) 1:00 _ 9:7"}));

// With only FormattingTags on, addresses and time codes stay text and backslash-n is not a line
// break, so the backslash becomes its own block. With no settings at all, even tags are split as
// ordinary text.
TEST(TextImporter, DetectorsFollowTheSettings) {
  const auto tagsOnly = TRukTextImportSettings{}.With(TRukTextImportSetting::FormattingTags);
  EXPECT_EQ(Import(u"me@x.org www.a.b 1:00 a\\nb", tagsOnly), "me@x.org _ www.a.b _ 1:00 _ a \\ nb");
  EXPECT_EQ(Import(u"[B]a[/B]", TRukTextImportSettings{}), "[ B ] a [ /B ]");
}

// Each call shows one accepted form: a standard name without the cl prefix, a plain number taken
// as the colour value, or a #-hex value of which only the first three bytes count.
TEST(TextImporter, ParsedColorsFollowTheirOrderOfTries) {
  EXPECT_EQ(rukParseMarkupColor(u"red"), clRed);         // a standard name without "cl"
  EXPECT_EQ(rukParseMarkupColor(u"123"), 123);           // a number as given
  EXPECT_EQ(rukParseMarkupColor(u"#102030"), rukRGB(0x10, 0x20, 0x30));
  EXPECT_EQ(rukParseMarkupColor(u"#1020304050"), rukRGB(0x10, 0x20, 0x30));
  EXPECT_EQ(rukParseMarkupColor(u"#F"), rukRGB(0x0F, 0, 0));
  EXPECT_EQ(rukParseMarkupColor(u"none"), clNone);
}

// A time code needs minutes and two-digit seconds below 60, and at most hours, minutes and
// seconds; a fraction is dropped, so 1:00:00.999 gives 3600. Leading blanks are allowed, but
// trailing text, a lone dot or an empty string gives no value.
TEST(TextImporter, TimeCodesNeedMinutesAndSeconds) {
  EXPECT_EQ(rukTryParseTimeCode(u"  10:00"), 600);
  EXPECT_EQ(rukTryParseTimeCode(u"1:00:00.999"), 3600);
  for (const char16_t* text : {u"10", u"1:60", u"1:5", u"1:00:00:00", u"1:00.", u"1:00x", u""})
    EXPECT_FALSE(rukTryParseTimeCode(text).has_value()) << rukToUtf8(text);
}

// A 63-character domain label passes and a 64-character one fails; an accented letter in the local
// part is rejected.
TEST(TextImporter, EmailLabelsAreAtMost63Characters) {
  const std::u16string label63(63, u'a');
  EXPECT_TRUE(rukIsEmailAddress(u"x@" + label63 + u".org"));
  EXPECT_FALSE(rukIsEmailAddress(u"x@" + label63 + u"a.org"));
  EXPECT_FALSE(rukIsEmailAddress(u"x\u00E9@a.org"));
}

}  // namespace
