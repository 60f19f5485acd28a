/*
 * Picks one of two fixed palettes by the application's dark-mode flag, and derives the window
 * background from a skin colour resource. The palettes are function statics returned by reference.
 * A caller that keeps the reference keeps the palette of the mode at the time of the call.
 */
#include "Ruk/UI/Win/ThemeColors.h"

#include "Ruk/UI/Skins/RootResourceCollection.h"
#include "Ruk/UI/Win/Application.h"

const TRukThemeColors& rukThemeColors() {
  static const TRukThemeColors light{
      RGB(0, 0, 0),       RGB(128, 128, 128), RGB(255, 255, 255), RGB(188, 188, 188), RGB(222, 140, 51),
      RGB(222, 140, 51),  RGB(245, 245, 245), RGB(252, 236, 218), RGB(244, 212, 178), RGB(188, 188, 188),
      RGB(222, 140, 51),  RGB(255, 255, 255), RGB(240, 240, 240), RGB(230, 230, 230), RGB(0, 99, 217)};
  static const TRukThemeColors dark{
      RGB(255, 255, 255), RGB(128, 128, 128), RGB(38, 38, 38),   RGB(80, 80, 80),   RGB(172, 103, 28),
      RGB(172, 103, 28),  RGB(56, 56, 56),    RGB(74, 62, 50),   RGB(96, 72, 46),   RGB(90, 90, 90),
      RGB(172, 103, 28),  RGB(30, 30, 30),    RGB(46, 46, 46),   RGB(60, 60, 60),   RGB(102, 170, 255)};
  return TRukApplication::Instance().DarkMode() ? dark : light;
}

COLORREF rukWindowBackground() {
  auto* color = TRukRootResourceCollectionImpl::Instance().Find<TRukResourceColor>(u"Common.Colors.Background1");
  uint32_t argb = color ? color->Value() : 0;
  // A missing resource reads as 0. Any colour with zero alpha falls back to the theme, e.g.
  // 0xFF336699 gives RGB(0x33, 0x66, 0x99), while 0x00336699 gives the theme background.
  if ((argb >> 24) == 0) return rukThemeColors().Background;
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}
