/*
 * Tests for the text helpers: UTF-8 conversion in both directions with invalid input replaced,
 * integer parsing with sign and hex prefixes, trimming, case-insensitive comparison with a Unicode
 * and an ASCII-only variant, and encoding to a system code page.
 */
#include <gtest/gtest.h>

#include "Ruk/Base/Platform/SystemText.h"
#include "Ruk/Base/Strings.h"

TEST(Strings, Utf8RoundTripKeepsSurrogatePairs) {
  std::u16string text = u"Vexal \u0416 \U0001F3B5 end";
  EXPECT_EQ(rukFromUtf8(rukToUtf8(text)), text);
  EXPECT_EQ(rukToUtf8(u"\u0416"), "\xD0\x96");
}

TEST(Strings, InvalidUtf8BecomesReplacementCharacter) {
  // The invalid byte becomes one replacement character while its neighbours are kept.
  EXPECT_EQ(rukFromUtf8("a\xC0" "b"), u"a\uFFFDb");
  EXPECT_EQ(rukFromUtf8("\xED\xA0\x80"), u"\uFFFD");  // an encoded surrogate
}

TEST(Strings, IntegerParsing) {
  EXPECT_EQ(rukTryStrToInt(u"-42"), -42);
  // Both "$" and "0x" mark hex: 1F is 31, 10 is 16.
  EXPECT_EQ(rukTryStrToInt(u"$1F"), 31);
  EXPECT_EQ(rukTryStrToInt(u"0x10"), 16);
  EXPECT_FALSE(rukTryStrToInt(u"12a").has_value());
  EXPECT_FALSE(rukTryStrToInt(u"").has_value());
  // A value past the integer range yields an empty optional, not a wrapped number.
  EXPECT_FALSE(rukTryStrToInt(u"99999999999999999999").has_value());
  EXPECT_EQ(rukStrToIntDef(u"x", 7), 7);
}

TEST(Strings, TrimRemovesControlCharactersAndSpaces) {
  EXPECT_EQ(rukTrim(u" \t\r\n a b \x01"), u"a b");
  EXPECT_EQ(rukTrim(u"   "), u"");
}

TEST(Strings, SameTextIgnoresCaseOnlyForEqualLength) {
  EXPECT_TRUE(rukSameText(u"SILENT", u"silent"));
  EXPECT_TRUE(rukSameText(u"\u0416\u0418", u"\u0436\u0438"));  // Cyrillic
  EXPECT_FALSE(rukSameText(u"SILENT", u"silen"));
  EXPECT_TRUE(rukSameTextAscii(u"Node", u"NODE"));
  EXPECT_FALSE(rukSameTextAscii(u"\u0416", u"\u0436"));
}

TEST(SystemText, EncodingKeepsTextAroundALoneSurrogate) {
  // The lone surrogate becomes "?" while the characters around it are kept.
  EXPECT_EQ(rukSystemEncode(1252, u"a\xD800" u"b"), "a?b");
  EXPECT_EQ(rukSystemEncode(1252, u"caf\u00E9"), "caf\xE9");
}
