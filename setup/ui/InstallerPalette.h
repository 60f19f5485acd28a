#pragma once
// The colours that the wizard window and its pages share; they follow the
// application's light or dark mode.
#include <windows.h>

struct TInstallerPalette {
  COLORREF Accent;           // footer, header underline, step strip
  COLORREF StripBackground;  // step strip
  COLORREF PageBackground;   // window client area and pages
  COLORREF FooterText;       // version label in the footer
  COLORREF HeaderText;       // page title and description
};

TInstallerPalette InstallerPaletteFor(bool darkMode);
// The palette of the application's current mode.
TInstallerPalette InstallerPalette();
