/*
 * Draws rows block by block in order, updating the font state and two colour stacks as span blocks
 * pass. A span opened on one row therefore still applies on later rows.
 */
#include "Ruk/UI/TextLayout/TextLayoutRenderer.h"

#include "Ruk/UI/TextLayout/LinkColor.h"

TRukTextLayoutRenderer::TRukTextLayoutRenderer(IRukTextCanvas& canvas, const TRukTextFont& font,
                                               std::optional<TRukColor> linkColor)
    : canvas_(canvas), fontState_(font), linkColor_(linkColor) {}

void TRukTextLayoutRenderer::DrawRows(const TRukTextLayoutRowList& rows) {
  for (const auto& row : rows)
    for (const auto* block : row->Blocks) DrawBlock(*block);
}

void TRukTextLayoutRenderer::DrawBlock(const TRukTextLayoutBlock& block) {
  switch (block.Kind()) {
    case TRukTextBlockKind::Text:
      DrawText(static_cast<const TRukTextLayoutTextBlock&>(block));
      break;
    case TRukTextBlockKind::Space:
      DrawSpace(static_cast<const TRukTextLayoutSpaceBlock&>(block));
      break;
    case TRukTextBlockKind::Style:
    case TRukTextBlockKind::FontSize:
      fontState_.Apply(block);
      break;
    case TRukTextBlockKind::FontColor:
    case TRukTextBlockKind::FillColor:
    case TRukTextBlockKind::Hyperlink:
      ApplySpan(static_cast<const TRukTextLayoutSpanBlock&>(block));
      break;
    case TRukTextBlockKind::LineBreak:
      break;
  }
}

void TRukTextLayoutRenderer::ApplySpan(const TRukTextLayoutSpanBlock& block) {
  // Font colours and links share one stack, so a closing block pops whatever was pushed last,
  // whichever span it belongs to.
  auto& stack = block.Kind() == TRukTextBlockKind::FillColor ? fillColors_ : textColors_;
  if (!block.IsOpening()) {
    if (!stack.empty()) stack.pop_back();
  } else if (block.Kind() == TRukTextBlockKind::Hyperlink) {
    // Without a set link colour, one is derived from the text colour current at the opening.
    stack.push_back(linkColor_ ? *linkColor_
                               : TRukColor(rukLinkColorFromTextColor(canvas_.ColorToRGB(TextColor()))));
  } else {
    stack.push_back(static_cast<const TRukTextLayoutColorBlock&>(block).Color);
  }
}

TRukColor TRukTextLayoutRenderer::TextColor() const {
  return textColors_.empty() ? fontState_.Font().Color : textColors_.back();
}

TRukColor TRukTextLayoutRenderer::FillColor() const {
  const TRukColor fill = fillColors_.empty() ? clNone : fillColors_.back();
  // An empty stack and clDefault both mean no fill.
  return fill == clDefault ? clNone : fill;
}

void TRukTextLayoutRenderer::DrawText(const TRukTextLayoutTextBlock& block) {
  // A block shortened to nothing for an ellipsis draws nothing.
  if (block.ShownCount == 0) return;
  canvas_.DrawCharacters(fontState_.Font(), block.Bounds(), block.ShownText(), block.ShownWidths(), TextColor(),
                         FillColor());
}

void TRukTextLayoutRenderer::DrawSpace(const TRukTextLayoutSpaceBlock& block) {
  const TRukRect rect = block.Bounds();
  if (rect.IsEmpty()) return;
  if (FillColor() != clNone) canvas_.FillRect(rect, FillColor());
  // Space blocks have no glyphs. They are drawn only as fill and, for an underlined font, as a
  // blank in the text colour.
  if (fontState_.Font().Style.Has(TRukFontStyle::Underline))
    canvas_.DrawClippedBlank(fontState_.Font(), rect, TextColor());
}
