/*
 * Checks the pure path-string helpers with fixed inputs and expected outputs; nothing here touches
 * the disk, so each case is decided by the text alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "Ruk/Base/Paths.h"

namespace {

// One table row: the text given to a helper and the text it must return.
struct TTextCase {
  std::u16string input;
  std::u16string expected;
};

TEST(Paths, ExtractFileExtTakesOnlyARealExtension) {
  // An extension is the text from the last dot of the last path part; a blank, ':' or '/' after
  // that dot yields none, and a '?' ends the name only in an address with "://", as the last two
  // rows show.
  const TTextCase cases[] = {
      {u"C:\\a\\b.txt", u".txt"},
      {u"archive.tar.gz", u".gz"},
      {u"C:\\a.b\\file", u""},          // dotted folder, file without extension
      {u"name. with blank", u""},      // blank after the dot
      {u"C:.x", u".x"},
      {u"C:x.y:z", u""},               // stream name after the dot
      {u"dir/x.y/z", u""},
      {u"noext", u""},
      {u"http://host/file.zip?name=a.exe", u".zip"},
      {u"http://host/path/file?x", u""},
      {u"plain.txt?not.a.query", u".query"},  // "?" only counts in addresses
  };
  // The input is narrowed character by character for the failure message, which stays readable
  // because every input here is ASCII.
  for (const auto& c : cases) EXPECT_EQ(rukExtractFileExt(c.input), c.expected) << std::string(c.input.begin(), c.input.end());
}

TEST(Paths, SplittingAtTheLastDelimiter) {
  EXPECT_EQ(rukExtractFilePath(u"C:\\a\\b.txt"), u"C:\\a\\");
  // A drive-relative name splits right after the colon.
  EXPECT_EQ(rukExtractFilePath(u"C:b.txt"), u"C:");
  EXPECT_EQ(rukExtractFilePath(u"x/y"), u"x/");
  EXPECT_EQ(rukExtractFilePath(u"name"), u"");
  EXPECT_EQ(rukExtractFileName(u"C:\\a\\b.txt"), u"b.txt");
  EXPECT_EQ(rukExtractFileName(u"C:\\a\\"), u"");
  // A trailing delimiter is skipped, so both spellings give the same last part.
  EXPECT_EQ(rukExtractLastPathPart(u"C:\\Users\\John\\"), u"John");
  EXPECT_EQ(rukExtractLastPathPart(u"C:\\Users\\John"), u"John");
  EXPECT_EQ(rukIncludeTrailingPathDelimiter(u""), u"");
  EXPECT_EQ(rukIncludeTrailingPathDelimiter(u"C:\\a"), u"C:\\a\\");
  EXPECT_EQ(rukIncludeTrailingPathDelimiter(u"C:\\a\\"), u"C:\\a\\");
  EXPECT_EQ(rukExcludeTrailingPathDelimiter(u"C:\\a\\"), u"C:\\a");
}

TEST(Paths, ChangeFileExtReplacesOrAppends) {
  EXPECT_EQ(rukChangeFileExt(u"C:\\a\\setup.exe", u".dat"), u"C:\\a\\setup.dat");
  EXPECT_EQ(rukChangeFileExt(u"C:\\a.b\\setup", u".dat"), u"C:\\a.b\\setup.dat");
  // An empty new extension removes only the last extension.
  EXPECT_EQ(rukChangeFileExt(u"a.tar.gz", u""), u"a.tar");
}

TEST(Paths, ValidateFileName) {
  // Quotes become apostrophes, reserved and control characters are dropped, blanks and dots are
  // trimmed from both ends, and both "." and ".." become ".".
  const TTextCase cases[] = {
      {u"a\"b", u"a'b"},
      {u"a<b>c*d:e?f|g/h\\i", u"abcdefghi"},
      {u"tab\tname\x01", u"tabname"},
      {u"   lead and trail . .  ", u"lead and trail"},
      {u".", u"."},
      {u"..", u"."},
      {u"", u""},
      {u"  ", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(rukValidateFileName(c.input), c.expected);
  // A replacement character takes the place of reserved characters instead of dropping them.
  EXPECT_EQ(rukValidateFileName(u"a:b?c", u'_'), u"a_b_c");
  // Names are cut to 260 characters.
  EXPECT_EQ(rukValidateFileName(std::u16string(300, u'x')).size(), 260u);
}

TEST(Paths, ValidatePathKeepsTheRootAndCleansEachPart) {
  const TTextCase cases[] = {
      {u"C:\\Program Files\\Ve*xal\\", u"C:\\Program Files\\Vexal\\"},
      {u"C:\\a\\\\b. \\c", u"C:\\a\\b\\c"},
      {u"\\\\server\\share\\x?y", u"\\\\server\\share\\xy"},
      {u"\\\\?\\C:\\a|b\\", u"\\\\?\\C:\\ab\\"},
      {u"rel\\a:b", u"rel\\ab"},
      {u"C:", u"C:\\"},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(rukValidatePath(c.input), c.expected);
}

TEST(Paths, FileExtInListNeedsTheClosingSemicolon) {
  // Entries match only when followed by ';', and the match ignores letter case; an empty extension
  // or a bare "*" entry never matches.
  EXPECT_TRUE(rukIsFileExtInList(u"*.exe;", u".EXE"));
  EXPECT_FALSE(rukIsFileExtInList(u"*.exe", u".exe"));
  EXPECT_TRUE(rukIsFileExtInList(u"*.dll;*.exe;", u".exe"));
  EXPECT_FALSE(rukIsFileExtInList(u"*.dll;*.exe;", u".ex"));
  EXPECT_FALSE(rukIsFileExtInList(u"*.exe;", u""));
  EXPECT_FALSE(rukIsFileExtInList(u"*;", u".x"));
}

TEST(Paths, LongPathPrefixFrom260Characters) {
  std::u16string local = u"C:\\" + std::u16string(256, u'a');  // 259 characters
  EXPECT_EQ(rukLongPath(local), local);
  local += u'b';
  EXPECT_EQ(rukLongPath(local), u"\\\\?\\" + local);
  EXPECT_EQ(rukLongPath(u"\\\\?\\" + local), u"\\\\?\\" + local);
  std::u16string share = std::u16string(300, u'x');
  EXPECT_EQ(rukLongPath(u"\\\\server\\" + share), u"\\\\?\\UNC\\server\\" + share);
}

}  // namespace
