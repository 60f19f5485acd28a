#pragma once
// A formatted text laid out in a rectangle: the text is imported into blocks
// once, arranged in rows on demand (only after something changed), and then
// drawn, hit-tested, measured or exported as plain text.
#include <optional>
#include <string>

#include "Ruk/Base/Geometry.h"
#include "Ruk/UI/TextLayout/TextCanvas.h"
#include "Ruk/UI/TextLayout/TextImporter.h"
#include "Ruk/UI/TextLayout/TextLayoutBlocks.h"
#include "Ruk/UI/TextLayout/TextLayoutCalculator.h"
#include "Ruk/UI/TextLayout/TextLayoutOptions.h"
#include "Ruk/UI/TextLayout/TextLayoutRow.h"

struct TRukTextLayoutHitInfo {
  const TRukTextLayoutBlock* Block = nullptr;  // a text or space block
  const TRukTextLayoutRow* Row = nullptr;
  const TRukTextLayoutHyperlinkBlock* Hyperlink = nullptr;  // the innermost link around it
};

class TRukTextLayout {
 public:
  // The measurer must outlive the layout.
  TRukTextLayout(const TRukTextFont& font, IRukTextMeasurer& measurer);
  TRukTextLayout(const TRukTextLayout&) = delete;
  TRukTextLayout& operator=(const TRukTextLayout&) = delete;

  void SetText(std::u16string text, TRukTextImportSettings settings);
  const std::u16string& Text() const { return text_; }
  void SetFont(const TRukTextFont& font);
  const TRukTextFont& Font() const { return font_; }
  void SetBounds(const TRukRect& bounds);
  const TRukRect& Bounds() const { return settings_.Bounds; }
  // Ordinals above 7 are ignored.
  void SetOption(int ordinal, bool on);
  void SetOption(TRukTextLayoutOption option, bool on) { SetOption(int(option), on); }
  bool HasOption(TRukTextLayoutOption option) const { return settings_.Options.Has(option); }
  void SetHorizontalAlignment(TRukTextHorizontalAlignment alignment);
  void SetVerticalAlignment(TRukTextVerticalAlignment alignment);
  // The colour of links when drawn; without one it is derived from the text colour.
  void SetLinkColor(std::optional<TRukColor> color) { linkColor_ = color; }

  void Calculate();
  void Draw(IRukTextCanvas& canvas);
  void Draw(IRukTextCanvas& canvas, const TRukRect& rect);
  void Draw(IRukTextCanvas& canvas, const TRukRect& rect, TRukPoint offset);
  bool HitTest(TRukPoint point, TRukTextLayoutHitInfo& hitInfo);
  TRukSize MeasureSize();
  std::u16string ToString() const;
  bool IsTruncated();

  const TRukTextLayoutBlockList& Blocks() const { return blocks_; }
  const TRukTextLayoutRowList& Rows();

 private:
  void MarkChanged() { needsCalculation_ = true; }

  TRukTextFont font_;
  IRukTextMeasurer& measurer_;
  TRukTextLayoutSettings settings_;
  std::optional<TRukColor> linkColor_;
  std::u16string text_;
  TRukTextLayoutBlockList blocks_;
  TRukTextLayoutRowList rows_;
  bool needsCalculation_ = true;
  bool truncated_ = false;
};

// Draws a formatted text once with the canvas font: web addresses, escaped
// line breaks and tags are understood, e-mail addresses and time codes not.
void rukDrawFormattedText(IRukTextCanvas& canvas, const std::u16string& text, const TRukRect& rect,
                          TRukTextHorizontalAlignment horizontalAlignment,
                          TRukTextVerticalAlignment verticalAlignment, bool wordWrap);
