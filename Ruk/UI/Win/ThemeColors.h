#pragma once
// Colours of the controls for the light and the dark app theme, used where a
// control's skin style has no value of its own.
#include <windows.h>

struct TRukThemeColors {
  COLORREF Text, TextDisabled, Background, Border, BorderFocused, Accent;
  COLORREF ButtonFace, ButtonHover, ButtonPressed, ButtonBorder, ButtonDefaultBorder;
  COLORREF EditBackground, EditBackgroundDisabled, ProgressTrack, Hyperlink;
};

const TRukThemeColors& rukThemeColors();

// The background of windows that have no colour of their own: the skin's
// "Common.Colors.Background1", else the theme's background.
COLORREF rukWindowBackground();
