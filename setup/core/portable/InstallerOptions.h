#pragma once
// The run's option bits, mode and state, and the rules for changing options
// that hold whatever product is installed.
#include <cstdint>

enum class TInstallerOption : uint8_t { Auto = 0, Portable = 1, Update = 2, Silent = 3, Run = 4, NoBackup = 5 };

// One byte; bit n is the option of ordinal n. Bits 6 and 7 exist but carry nothing.
using TInstallerOptions = uint8_t;

enum class TInstallerMode : uint8_t { Install = 0, Uninstall = 1 };
enum class TInstallerState : uint8_t { Idle = 0, Running = 1, Finished = 2 };

constexpr TInstallerOptions InstallerOptionBit(TInstallerOption option) {
  return static_cast<TInstallerOptions>(1u << static_cast<unsigned>(option));
}

// Ordinals above 7 read as "not set".
bool rukHasInstallerOption(TInstallerOptions options, unsigned ordinal);
// The byte with the bit set or cleared; unchanged for ordinals above 7.
TInstallerOptions rukWithInstallerOption(TInstallerOptions options, unsigned ordinal, bool on);
// Auto and Silent are fixed once the switches are read: true when a change
// from `before` to `after` touches either.
bool rukChangesFixedInstallerOptions(TInstallerOptions before, TInstallerOptions after);
