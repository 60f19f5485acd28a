/*
 * Bit helpers over the one-byte option set that take plain ordinals, so values outside
 * TInstallerOption can reach them.
 */
#include "setup/core/portable/InstallerOptions.h"

bool rukHasInstallerOption(TInstallerOptions options, unsigned ordinal) {
  // The range test comes before the shift; ordinal 8 would give 0x100, outside the byte.
  return ordinal <= 7 && (options & (1u << ordinal)) != 0;
}

TInstallerOptions rukWithInstallerOption(TInstallerOptions options, unsigned ordinal, bool on) {
  if (ordinal > 7) return options;
  auto bit = static_cast<TInstallerOptions>(1u << ordinal);
  return on ? static_cast<TInstallerOptions>(options | bit) : static_cast<TInstallerOptions>(options & ~bit);
}

bool rukChangesFixedInstallerOptions(TInstallerOptions before, TInstallerOptions after) {
  const TInstallerOptions fixed = InstallerOptionBit(TInstallerOption::Auto) | InstallerOptionBit(TInstallerOption::Silent);
  // XOR keeps the bits that differ: before 0x09 (Auto, Silent) and after 0x01 differ in 0x08,
  // Silent, so the result is true.
  return ((before ^ after) & fixed) != 0;
}
