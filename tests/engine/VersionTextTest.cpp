/*
 * Checks that FormatVersionId shows the id divided by 1000, then two truncated digits of the
 * remainder: 5409 gives 5.40.
 */
#include "setup/core/portable/VersionText.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionText, ShowsThousandsAndTwoDigitsOfTheRest) {
  const std::pair<int, std::u16string> cases[] = {
      {5110, u"5.11"}, {4800, u"4.80"}, {3021, u"3.02"}, {0, u"0.00"}, {12345, u"12.34"},
      {5409, u"5.40"}, {999, u"0.99"},  {-5110, u"-5.11"}, {INT32_MIN, u"-2147483.64"}};
  for (const auto& [id, text] : cases) EXPECT_EQ(FormatVersionId(id), text) << id;
}

}  // namespace
