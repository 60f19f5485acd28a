/*
 * Checks how the INI object reports its own changes through the OnChanged callback and the
 * Modified flag. Each real change made outside an update fires the callback once. Nested
 * BeginUpdate/EndUpdate pairs hold back notification until the outermost EndUpdate. Loads and
 * merges count as a single change each.
 */
#include <gtest/gtest.h>

#include "Ruk/Base/FileFormats/INI.h"

TEST(IniChanges, OnChangedFiresPerChangeOutsideUpdatesAndOncePerOutermostUpdate) {
  TRukIniFile ini;
  int fired = 0;
  ini.OnChanged = [&](TRukIniFile&) { ++fired; };
  ini.WriteString(u"S", u"k", u"v");
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(ini.DeleteKey(u"S", u"none"));  // nothing changed
  EXPECT_EQ(fired, 1);

  ini.BeginUpdate();
  ini.WriteString(u"S", u"a", u"1");
  // Updates nest. The inner EndUpdate must not notify while the outer pair is still open, so the
  // count stays at 1 until the second EndUpdate.
  ini.BeginUpdate();
  ini.WriteString(u"S", u"b", u"2");
  ini.EndUpdate();
  EXPECT_EQ(fired, 1);
  ini.EndUpdate();
  EXPECT_EQ(fired, 2);

  ini.LoadFromString(u"[A]\r\nx=1\r\n[B]\r\ny=2\r\n");  // one load, one notification
  EXPECT_EQ(fired, 3);
  TRukIniFile other;
  other.LoadFromString(u"[C]\r\nz=1\r\n[A]\r\nw=1\r\n");
  ini.Merge(other, true);
  EXPECT_EQ(fired, 4);
}

TEST(IniChanges, ModifiedFollowsChangesLoadsAndClear) {
  TRukIniFile ini;
  EXPECT_FALSE(ini.Modified());
  ini.LoadFromString(u"[S]\r\nk=v\r\n");
  EXPECT_TRUE(ini.Modified());
  ini.SetModified(false);
  ini.ReadString(u"S", u"k", u"");
  EXPECT_FALSE(ini.Modified());
  // Clear marks the object modified even right after SetModified(false). A failed EraseSection
  // changes nothing, so it leaves the flag alone.
  ini.Clear();
  EXPECT_TRUE(ini.Modified());
  ini.SetModified(false);
  EXPECT_FALSE(ini.EraseSection(u"S"));
  EXPECT_FALSE(ini.Modified());
}
