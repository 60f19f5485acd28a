#pragma once
// Fonts by description and DPI, created once and kept for the process.
#include <windows.h>

#include <string>

struct TRukFontSpec {
  std::u16string Name = u"Segoe UI";
  int Size = 9;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  friend bool operator==(const TRukFontSpec&, const TRukFontSpec&) = default;
};

HFONT rukFont(const TRukFontSpec& font, int dpi);
// The face actually used: the named one when installed, else a fallback.
std::u16string rukFontFace(const std::u16string& name);
