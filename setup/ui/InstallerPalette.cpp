/*
 * Holds the wizard's two fixed colour sets. InstallerPalette picks one by the application's mode
 * on every call, so a caller that asks again after a mode change gets the new colours.
 */
#include "setup/ui/InstallerPalette.h"

#include "Ruk/UI/Win/Application.h"

// The footer's text is dark on both accents: light text would not reach
// 4.5:1 on either orange.
TInstallerPalette InstallerPaletteFor(bool darkMode) {
  // The dark set has a deeper accent, near-black backgrounds and white header text over the dark
  // header picture.
  if (darkMode)
    return {.Accent = RGB(172, 103, 28),
            .StripBackground = RGB(42, 42, 42),
            .PageBackground = RGB(38, 38, 38),
            .FooterText = RGB(0, 0, 0),
            .HeaderText = RGB(255, 255, 255),
            .FooterEdgeOuter = RGB(96, 57, 15),
            .FooterEdgeInner = RGB(214, 150, 82),
            .ErrorText = RGB(255, 153, 164),
            .LinkText = RGB(102, 179, 255),
            .SecondaryText = RGB(166, 166, 166)};
  return {.Accent = RGB(194, 116, 31),
          .StripBackground = RGB(255, 255, 255),
          .PageBackground = RGB(255, 255, 255),
          .FooterText = RGB(0, 0, 0),
          .HeaderText = RGB(0, 0, 0),
          .FooterEdgeOuter = RGB(128, 76, 20),
          .FooterEdgeInner = RGB(232, 186, 136),
          .ErrorText = RGB(196, 43, 28),
          .LinkText = RGB(0, 102, 204),
          .SecondaryText = RGB(107, 107, 107)};
}

// The mode is read on each call; nothing is cached here.
TInstallerPalette InstallerPalette() { return InstallerPaletteFor(TRukApplication::Instance().DarkMode()); }
