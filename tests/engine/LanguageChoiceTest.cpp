/*
 * Checks that ChooseDefaultLanguage returns the first field of the candidate matching the display
 * language id, else of the 1033 candidate, else of the first by display name, and -1 when there
 * are no candidates.
 */
#include "setup/core/portable/LanguageChoice.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageChoice, PrefersTheDisplayLanguageThenEnglishThenTheFirstByName) {
  const std::vector<TInstallerLanguageCandidate> files = {
      {0, u"Russian", 1049}, {1, u"Deutsch", 1031}, {2, u"English", 1033}};
  EXPECT_EQ(ChooseDefaultLanguage(files, 1031), 1);
  EXPECT_EQ(ChooseDefaultLanguage(files, 1036), 2);  // no French file
  const std::vector<TInstallerLanguageCandidate> noEnglish = {
      {0, u"russian", 1049}, {1, u"Polski", 1045}, {2, u"Deutsch", 1031}};
  EXPECT_EQ(ChooseDefaultLanguage(noEnglish, 1036), 2);  // first by display name
  EXPECT_EQ(ChooseDefaultLanguage({}, 1033), -1);
}

TEST(LanguageChoice, EqualNamesKeepTheirOrder) {
  const std::vector<TInstallerLanguageCandidate> files = {{4, u"Same", 1}, {3, u"same", 2}};
  // The result is the candidate's own first field, not its position: "Same" and "same" tie, so 4,
  // listed first, wins.
  EXPECT_EQ(ChooseDefaultLanguage(files, 1036), 4);
  EXPECT_EQ(ChooseDefaultLanguage(files, 2), 3);
}

}  // namespace
