/*
 * Checks the byte of installer option bits: Auto is bit 0 and NoBackup bit 5, giving 33, and
 * ordinals beyond 7 read as unset and are ignored when written.
 */
#include <gtest/gtest.h>

#include "setup/core/portable/InstallerOptions.h"

TEST(InstallerOptions, BitsByOrdinal) {
  TInstallerOptions options = InstallerOptionBit(TInstallerOption::Auto) | InstallerOptionBit(TInstallerOption::NoBackup);
  EXPECT_EQ(options, 33);
  EXPECT_TRUE(rukHasInstallerOption(options, 0));
  EXPECT_TRUE(rukHasInstallerOption(options, 5));
  EXPECT_FALSE(rukHasInstallerOption(options, 1));
  EXPECT_FALSE(rukHasInstallerOption(0xFF, 8));  // beyond the byte: never set
  EXPECT_TRUE(rukHasInstallerOption(0x80, 7));   // unused bits still read

  EXPECT_EQ(rukWithInstallerOption(options, 1, true), 35);
  EXPECT_EQ(rukWithInstallerOption(options, 5, false), 1);
  EXPECT_EQ(rukWithInstallerOption(options, 9, true), options);  // ignored
}

TEST(InstallerOptions, AutoAndSilentAreFixed) {
  const TInstallerOptions autoSilent = 1 | 8;
  // Auto (1) and Silent (8) are fixed: dropping Auto or adding Silent counts as a change, while
  // adding other bits does not.
  EXPECT_TRUE(rukChangesFixedInstallerOptions(autoSilent, 8));
  EXPECT_TRUE(rukChangesFixedInstallerOptions(0, 8));
  EXPECT_FALSE(rukChangesFixedInstallerOptions(autoSilent, autoSilent | 2 | 4 | 32));
}
