#include <gtest/gtest.h>

#include "Ruk/Base/FileFormats/INI.h"

namespace {
std::u16string SavedAfterLoading(std::u16string_view text) {
  TRukIniFile ini;
  ini.LoadFromString(text);
  return ini.SaveToString();
}
}  // namespace

TEST(IniParse, KeysAreLiteralTextBeforeTheFirstEquals) {
  TRukIniFile ini;
  ini.LoadFromString(u"[S]\r\nkey = value\r\n;note=text=more\r\nplain line\r\na=b=c\r\n");
  EXPECT_EQ(ini.ReadString(u"S", u"key", u"-"), u"-");
  EXPECT_EQ(ini.ReadString(u"S", u"key ", u"-"), u" value");
  EXPECT_EQ(ini.ReadString(u"S", u";note", u"-"), u"text=more");
  EXPECT_EQ(ini.ReadString(u"S", u"", u"-"), u"plain line");  // a line without "=" has the empty key
  EXPECT_EQ(ini.ReadString(u"S", u"a", u"-"), u"b=c");
  EXPECT_EQ(ini.SaveToString(), u"[S]\r\nkey = value\r\n;note=text=more\r\nplain line\r\na=b=c\r\n\r\n");
}

TEST(IniParse, SectionLines) {
  struct Case {
    std::u16string_view text;
    std::u16string_view saved;
  } cases[] = {
      // the last character is cut whatever it is
      {u"[Name] \r\nk=v", u"[Name]]\r\nk=v\r\n\r\n"},
      {u"[Name\r\nk=v", u"[Nam]\r\nk=v\r\n\r\n"},
      // a leading space makes an ordinary line
      {u"[A]\r\n [B]\r\nk=v", u"[A]\r\n [B]\r\nk=v\r\n\r\n"},
      // "[" alone and "[]" both name the empty section
      {u"[\r\nk=v\r\n[]\r\nl=w", u"[]\r\nk=v\r\nl=w\r\n\r\n"},
      // repeated sections join, ignoring case; lines before any section go
      {u"lost=1\r\n[A]\r\na=1\r\n[B]\r\nb=1\r\n[a]\r\na=2", u"[A]\r\na=1\r\na=2\r\n\r\n[B]\r\nb=1\r\n\r\n"},
      // blank lines go, sections without lines are not written
      {u"[E]\r\n\r\n\r\n[F]\n\nf=1\n", u"[F]\r\nf=1\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(SavedAfterLoading(c.text), c.saved);
  }
}

TEST(IniParse, SectionLineWithTrailingSpaceIsFoundUnderItsBracketName) {
  TRukIniFile ini;
  ini.LoadFromString(u"[Name] \r\nk=v\r\n");
  EXPECT_FALSE(ini.SectionExists(u"Name"));
  EXPECT_EQ(ini.ReadString(u"Name]", u"k", u""), u"v");
}

TEST(IniParse, LineBreaks) {
  // Empty lines survive WriteSectionText, which shows where the breaks are.
  struct Case {
    std::u16string_view text;
    std::u16string_view lines;
  } cases[] = {
      {u"a\r\nb", u"a\r\nb\r\n"},
      {u"a\n\rb", u"a\r\n\r\nb\r\n"},  // LF CR are two breaks
      {u"a\rb\nc", u"a\r\nb\r\nc\r\n"},
      {u"a\u2028\r\nb", u"a\r\nb\r\n"},  // one break: U+2028, CR, LF in this order
      {u"a\r\u2028b", u"a\r\n\r\nb\r\n"},
      {u"a\r\n\r\nb\r\n", u"a\r\n\r\nb\r\n"},  // the trailing empty fragment is dropped
      {u"", u""},
  };
  for (const Case& c : cases) {
    TRukIniFile ini;
    ini.WriteSectionText(u"S", c.text);
    EXPECT_EQ(ini.ReadSectionText(u"S"), c.lines) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(IniParse, SaveAndLoadAgainKeepsSectionsAndLines) {
  TRukIniFile ini, again;
  ini.LoadFromString(u"[One]\r\n;comment\r\n\r\nk = v \r\n[Two]\r\n\tx=\r\n[One]\r\ny=1\r\n");
  again.LoadFromString(ini.SaveToString());
  EXPECT_TRUE(again == ini);
  ASSERT_EQ(again.SectionCount(), 2u);
  EXPECT_EQ(again.SectionName(1), u"Two");
  EXPECT_EQ(again.ReadSectionText(u"one"), u";comment\r\nk = v \r\ny=1\r\n");
}
