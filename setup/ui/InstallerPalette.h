#pragma once
// The colours that the wizard window and its pages share; they follow the
// application's light or dark mode. Every text colour keeps a contrast of at
// least 4.5:1 to what it is drawn on.
#include <windows.h>

struct TInstallerPalette {
  COLORREF Accent;           // footer, header underline, step strip
  COLORREF StripBackground;  // step strip
  COLORREF PageBackground;   // window client area and pages
  COLORREF FooterText;       // version label in the footer
  COLORREF HeaderText;       // page title and description
  COLORREF FooterEdgeOuter;  // the footer's double border: a darker line
  COLORREF FooterEdgeInner;  // above a lighter one
  COLORREF ErrorText;        // warnings and failures on the pages
  COLORREF LinkText;         // links on the pages
  COLORREF SecondaryText;    // hints beside the choices they explain
};

TInstallerPalette InstallerPaletteFor(bool darkMode);
// The palette of the application's current mode.
TInstallerPalette InstallerPalette();
