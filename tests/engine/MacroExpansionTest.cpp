#include "setup/core/portable/MacroExpansion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string Expand(std::u16string_view text, const std::u16string& dest, const std::u16string& temp) {
  const TInstallerMacro table[] = {
      {u"\\n", [] { return std::u16string(u"\r\n"); }},
      {u"$DEST", [&] { return dest; }},
      {u"$TEMP", [&] { return temp; }},
  };
  return ExpandMacroTable(text, table);
}

TEST(MacroExpansion, ReplacesEveryOccurrenceInTableOrder) {
  struct Case {
    std::u16string text, dest, expected;
  } cases[] = {
      {u"$DEST$DEST", u"C:\\A\\", u"C:\\A\\C:\\A\\"},
      {u"$DESTx.dll", u"C:\\A\\", u"C:\\A\\x.dll"},
      // $TEMP comes after $DEST, so a destination naming it is expanded too.
      {u"$DESTsub", u"$TEMPVexal\\", u"C:\\Tmp\\Vexal\\sub"},
      {u"one\\ntwo", u"", u"one\r\ntwo"},
      // Case-sensitive: a lower-case macro is plain text.
      {u"$dest\\x", u"C:\\A\\", u"$dest\\x"},
      {u"", u"C:\\A\\", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.text, c.dest, u"C:\\Tmp\\"), c.expected);
}

TEST(MacroExpansion, AValueIsNotSearchedAgainByItsOwnMacro) {
  // A destination holding "$DEST" would loop forever if the value were searched again.
  EXPECT_EQ(Expand(u"$DEST|$DEST", u"[$DEST]", u""), u"[$DEST]|[$DEST]");
}

TEST(MacroExpansion, AsksAValueOnlyWhenTheTextHoldsItsMacro) {
  int asked = 0;
  const TInstallerMacro table[] = {
      {u"$NAME", [&]() -> std::u16string { ++asked; throw std::runtime_error("no product name"); }},
      {u"$DEST", [&] { ++asked; return std::u16string(u"D\\"); }},
  };
  EXPECT_EQ(ExpandMacroTable(u"$DEST$DEST", table), u"D\\D\\");
  EXPECT_EQ(asked, 1);
  EXPECT_THROW(ExpandMacroTable(u"$NAME", table), std::runtime_error);
}

}  // namespace
