#include "setup/ui/InstallerPalette.h"

#include "Ruk/UI/Win/Application.h"

TInstallerPalette InstallerPaletteFor(bool darkMode) {
  if (darkMode) return {RGB(172, 103, 28), RGB(42, 42, 42), RGB(38, 38, 38), RGB(240, 240, 240), RGB(255, 255, 255)};
  return {RGB(222, 140, 51), RGB(255, 255, 255), RGB(255, 255, 255), RGB(240, 240, 240), RGB(0, 0, 0)};
}

TInstallerPalette InstallerPalette() { return InstallerPaletteFor(TRukApplication::Instance().DarkMode()); }
