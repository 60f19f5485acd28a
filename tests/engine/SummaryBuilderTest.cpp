/*
 * Checks how the summary builder lays out its text, with every line ending in CRLF. A header is
 * written only when a line follows it. Every group after the first is preceded by an empty line. A
 * header or line given as a section and key is looked up through the strings interface, and a
 * header whose text comes back empty is left out.
 */
#include "setup/core/portable/SummaryBuilder.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Answers lookups from a map keyed "section/key", such as "PageSetup/LB1"; a key that is not in
// the map gives an empty string.
class TFakeStrings : public IInstallerStrings {
 public:
  std::map<std::u16string, std::u16string> texts;
  std::u16string GetString(std::u16string_view section, std::u16string_view key) const override {
    auto it = texts.find(std::u16string(section) + u"/" + std::u16string(key));
    return it == texts.end() ? std::u16string() : it->second;
  }
};

// Backup is replaced by Shortcuts before any line is added, so only Shortcuts appears, and the
// first group has no empty line above it.
TEST(SummaryBuilder, AHeaderWithoutLinesIsNeverWritten) {
  TFakeStrings strings;
  TInstallerSummaryBuilder builder(strings);
  builder.SetHeader(u"Backup");
  builder.SetHeader(u"Shortcuts");
  builder.AddLine(u"Desktop");
  builder.AddLine(u"Start menu");
  EXPECT_EQ(builder.ToString(), u"Shortcuts\r\nDesktop\r\nStart menu\r\n");
}

// LB1 resolves to the header Destination and CB4 to a line under it; Mode opens the second group,
// which the expected text precedes with an empty line.
TEST(SummaryBuilder, GroupsAreSeparatedByAnEmptyLine) {
  TFakeStrings strings;
  strings.texts = {{u"PageSetup/LB1", u"Destination"}, {u"PageSetup/CB4", u"Backup"}};
  TInstallerSummaryBuilder builder(strings);
  builder.SetHeader(u"PageSetup", u"LB1");
  builder.AddLine(u"C:\\Vexal\\");
  builder.AddLine(u"PageSetup", u"CB4");
  builder.SetHeader(u"Mode");
  builder.AddLine(u"Normal");
  EXPECT_EQ(builder.ToString(), u"Destination\r\nC:\\Vexal\\\r\nBackup\r\n\r\nMode\r\nNormal\r\n");
}

TEST(SummaryBuilder, LinesWithoutHeaderAndMissingTexts) {
  TFakeStrings strings;
  TInstallerSummaryBuilder builder(strings);
  EXPECT_EQ(builder.ToString(), u"");
  builder.AddLine(u"first");
  builder.SetHeader(u"Missing", u"Key");  // empty header text: no header line
  builder.AddLine(u"second");
  EXPECT_EQ(builder.ToString(), u"first\r\nsecond\r\n");
}

}  // namespace
