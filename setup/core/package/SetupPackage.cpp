#include "setup/core/package/SetupPackage.h"

// Seed 0x11223344 gives the key bytes 44 33 22 11.
std::array<uint8_t, 4> SetupPackageKey(uint32_t seed) {
  return {static_cast<uint8_t>(seed), static_cast<uint8_t>(seed >> 8), static_cast<uint8_t>(seed >> 16),
          static_cast<uint8_t>(seed >> 24)};
}
