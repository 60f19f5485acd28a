#pragma once
// Draws calculated rows: the font follows the style and size blocks, the
// text colour a stack of font colours and links, the fill a stack of fill
// colours.
#include <optional>
#include <vector>

#include "Ruk/UI/TextLayout/TextCanvas.h"
#include "Ruk/UI/TextLayout/TextFontState.h"
#include "Ruk/UI/TextLayout/TextLayoutRow.h"

class TRukTextLayoutRenderer {
 public:
  // linkColor replaces the colour derived from the text colour when set.
  TRukTextLayoutRenderer(IRukTextCanvas& canvas, const TRukTextFont& font, std::optional<TRukColor> linkColor);
  void DrawRows(const TRukTextLayoutRowList& rows);

 private:
  void DrawBlock(const TRukTextLayoutBlock& block);
  void DrawText(const TRukTextLayoutTextBlock& block);
  void DrawSpace(const TRukTextLayoutSpaceBlock& block);
  void ApplySpan(const TRukTextLayoutSpanBlock& block);
  TRukColor TextColor() const;
  TRukColor FillColor() const;

  IRukTextCanvas& canvas_;
  TRukTextFontState fontState_;
  std::optional<TRukColor> linkColor_;
  std::vector<TRukColor> textColors_;
  std::vector<TRukColor> fillColors_;
};
