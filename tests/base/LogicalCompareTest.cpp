#include <gtest/gtest.h>

#include "Ruk/Base/LogicalCompare.h"
#include "Ruk/Base/Strings.h"

TEST(LogicalCompare, OrdersPieceByPiece) {
  struct Case {
    const char16_t *a, *b;
    int expected;
  } cases[] = {
      {u"Lang2.lng", u"Lang10.lng", -1},  // digit runs by value
      {u"Lang10.lng", u"Lang2.lng", 1},
      {u"file007", u"file7", 0},          // leading zeros do not count
      {u"english.lng", u"English.LNG", 0},  // letters without case
      {u"abc", u"abcd", -1},              // a text before a longer one that begins with it
      {u"abcd", u"abc", 1},
      {u"", u"", 0},
      {u"", u"a", -1},
      {u"a1b", u"a1c", -1},               // equal numbers, then the rest decides
      {u"abc1", u"ab1", 1},               // whole runs up to the digit are compared
      {u"99999999999999999999999", u"100000000000000000000000", -1},  // no overflow
      {u"x2y", u"x10a", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rukLogicalCompare(c.a, c.b), c.expected) << rukToUtf8(c.a) << " vs " << rukToUtf8(c.b);
    EXPECT_EQ(rukLogicalCompare(c.b, c.a), -c.expected) << "not antisymmetric: " << rukToUtf8(c.a);
  }
}

TEST(LogicalCompare, DigitAgainstLetterUsesTheLocaleOrder) {
  EXPECT_LT(rukLogicalCompare(u"a1", u"ab"), 0);
  EXPECT_LT(rukLogicalCompare(u"1", u"a"), 0);
  EXPECT_NE(rukLogicalCompare(u"Abc", u"abc", false), 0);  // case counts when asked
}
