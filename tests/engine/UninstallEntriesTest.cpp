/*
 * Tests the two checks behind an uninstall list. IsPathBelowBase accepts only relative paths whose
 * every part stays inside the destination. ReadUninstallEntries reads the Uninstall section of an
 * INI file, taking keys 0 to Count-1 in index order and dropping entries that are absent, empty or
 * fail the path check. Damaged lists give whatever well-formed entries lie below the count.
 */
#include "setup/core/portable/UninstallEntries.h"

#include <gtest/gtest.h>

#include "Ruk/Base/FileFormats/INI.h"

namespace {

TEST(UninstallEntries, OnlyPathsThatStayBelowTheBaseAreTaken) {
  // Rejected forms include drive letters with or without a separator, rooted and UNC paths, any ..
  // part, parts made only of dots or of dots and a space, empty parts from doubled or trailing
  // separators, and a colon after a file name.
  const std::pair<std::u16string, bool> cases[] = {
      {u"Vexal.exe", true},
      {u"System\\vexal_menu64.dll", true},
      {u"Skins/Night.vxs", true},
      {u"a..b\\c.d.txt", true},
      {u".hidden", true},
      {u"", false},
      {u"C:\\Windows\\win.ini", false},
      {u"C:win.ini", false},
      {u"\\Windows\\win.ini", false},
      {u"/etc", false},
      {u"\\\\server\\share\\f", false},
      {u"\\\\?\\C:\\f", false},
      {u"..\\outside.txt", false},
      {u"Skins\\..\\..\\outside.txt", false},
      {u"Skins/../../outside.txt", false},
      {u"..", false},
      {u"Skins\\...\\f", false},
      {u"Skins\\.. \\f", false},
      {u". \\f", false},
      {u".\\f", false},
      {u"Skins\\\\f", false},
      {u"Skins\\", false},
      {u"Vexal.exe:stream", false},
  };
  for (const auto& [entry, below] : cases) EXPECT_EQ(IsPathBelowBase(entry), below) << std::string(entry.begin(), entry.end());
}

std::vector<std::u16string> Entries(std::u16string_view text) {
  TRukIniFile ini;
  ini.LoadFromString(text);
  return ReadUninstallEntries(ini);
}

// Key 1 climbs out through .. and key 3 is absolute, so both are dropped; key 5 equals Count and
// is never read; the rest come back in index order, not file order.
TEST(UninstallEntries, ReadsIndexesBelowCountInOrderAndSkipsEscapes) {
  EXPECT_EQ(Entries(u"[Common]\r\nRemoveContent=1\r\n[Uninstall]\r\n"
                    u"Count=5\r\n2=c.txt\r\n0=a.txt\r\n1=..\\..\\Windows\\win.ini\r\n3=C:\\boot.ini\r\n4=e.txt\r\n"
                    u"5=beyond-count.txt\r\n"),
            (std::vector<std::u16string>{u"a.txt", u"c.txt", u"e.txt"}));
}

// A count that is zero, negative, not a number or absent reads nothing, even though key 0 is
// present.
TEST(UninstallEntries, DamagedListsGiveOnlyWhatIsThere) {
  struct {
    const char16_t* text;
    std::vector<std::u16string> entries;
  } const cases[] = {
      {u"[Uninstall]\r\nCount=0\r\n0=a.txt\r\n", {}},
      {u"[Uninstall]\r\nCount=-3\r\n0=a.txt\r\n", {}},
      {u"[Uninstall]\r\nCount=x\r\n0=a.txt\r\n", {}},
      {u"[Uninstall]\r\n0=a.txt\r\n", {}},
      {u"", {}},
      // A count far beyond the keys costs nothing and finds only those keys.
      {u"[Uninstall]\r\nCount=2147483647\r\n0=a.txt\r\n9=j.txt\r\n", {u"a.txt", u"j.txt"}},
      // Missing keys and empty values are gaps, not the destination itself.
      {u"[Uninstall]\r\nCount=3\r\n0=\r\n2=c.txt\r\n", {u"c.txt"}},
      // Padded or signed keys are other keys; the first of repeated keys counts.
      {u"[Uninstall]\r\nCount=3\r\n01=x.txt\r\n+1=y.txt\r\n1=b.txt\r\n1=again.txt\r\n", {u"b.txt"}},
      // Cut off in the middle of an entry.
      {u"[Uninstall]\r\nCount=3\r\n0=a.txt\r\n1=..", {u"a.txt"}},
      {u"[Uninstall]\r\nCount=3\r\n0=a.txt\r\n1=C:", {u"a.txt"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Entries(c.text), c.entries) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
}

}  // namespace
