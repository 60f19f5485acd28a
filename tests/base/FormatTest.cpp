#include <gtest/gtest.h>

#include "Ruk/Base/Format.h"

TEST(Format, FillsSpecifiersInOrder) {
  EXPECT_EQ(rukFormat(u"Cannot locate \"%s\" file in setup archive", u"Install.xml"),
            u"Cannot locate \"Install.xml\" file in setup archive");
  EXPECT_EQ(rukFormat(u"LZMA Error (%d)", 4), u"LZMA Error (4)");
  EXPECT_EQ(rukFormat(u"%s: %d of %u, 0x%x, 100%%", std::u16string(u"a"), -3, 7u, 255), u"a: -3 of 7, 0xFF, 100%");
  EXPECT_EQ(rukFormat(u"%u %x", -1, -1), u"4294967295 FFFFFFFF");
  EXPECT_EQ(rukFormat(u"%S%D", u"x", 2), u"x2");
  EXPECT_EQ(rukFormat(u"%d", INT64_MIN), u"-9223372036854775808");
}

// Language texts come from translators: a wrong text must still show.
TEST(Format, BadSpecifiersNeverCrash) {
  struct Case {
    std::u16string format, expected;
  } cases[] = {
      {u"%s and %s", u"one and %s"},    // missing argument stays as written
      {u"%d items", u"one items"},      // text where a number is expected
      {u"%q%s", u"%qone"},              // unknown specifier copied
      {u"end%", u"end%"},               // lone percent at the end
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(rukFormat(c.format, u"one"), c.expected);
  EXPECT_EQ(rukFormat(u"%s=%d", 12, u" 34 "), u"12=34");  // number for %s, numeric text for %d
  EXPECT_EQ(rukFormat(u"%s %d"), u"%s %d");
}
