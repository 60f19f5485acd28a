/*
 * Keeps a formatted text, the blocks imported from it and the rows arranged from those blocks.
 * Setters change state and mark the layout as changed. Rows, Draw, HitTest, MeasureSize and
 * IsTruncated call Calculate first, which runs a new TRukTextLayoutCalculator over the blocks only
 * after a change. Rows point at blocks in blocks_, and blocks view text_, so the three must be
 * replaced in that order: rows, blocks, text. rukDrawFormattedText builds a temporary layout to
 * draw once.
 */
#include "Ruk/UI/TextLayout/TextLayout.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "Ruk/UI/TextLayout/TextLayoutRenderer.h"

TRukTextLayout::TRukTextLayout(const TRukTextFont& font, IRukTextMeasurer& measurer)
    : font_(font), measurer_(measurer) {}

void TRukTextLayout::SetText(std::u16string text, TRukTextImportSettings settings) {
  // Rows hold pointers into blocks_, so they are dropped before the blocks they point at.
  rows_.clear();
  blocks_.clear();
  // The text is moved into text_ before importing because the blocks keep views into the string
  // they were cut from, and that string must be the one the layout keeps.
  text_ = std::move(text);
  rukImportFormattedText(text_, settings, blocks_);
  MarkChanged();
}

void TRukTextLayout::SetFont(const TRukTextFont& font) {
  // Builds the old font with only the colour taken from the new one. If that equals the new font,
  // only the colour changed.
  TRukTextFont recoloured = font_;
  recoloured.Color = font.Color;
  // The font is stored before the early return, so a pure colour change still reaches the renderer
  // at the next draw.
  font_ = font;
  if (recoloured == font) return;  // a new colour is only drawn, nothing is measured again
  // Any other change drops the cached character widths, so the next calculation measures every
  // text block again with the new font.
  for (auto& block : blocks_)
    if (block->Kind() == TRukTextBlockKind::Text) static_cast<TRukTextLayoutTextBlock&>(*block).ForgetMeasurement();
  MarkChanged();
}

void TRukTextLayout::SetBounds(const TRukRect& bounds) {
  if (bounds == settings_.Bounds) return;
  settings_.Bounds = bounds;
  MarkChanged();
}

void TRukTextLayout::SetOption(int ordinal, bool on) {
  // Options are bits of a uint8_t, so only ordinals 0 to 7 exist. Setting a bit to the value it
  // already has does not mark a change.
  if (ordinal < 0 || ordinal > 7) return;
  const uint8_t bits = on ? uint8_t(settings_.Options.Bits | (1u << ordinal))
                          : uint8_t(settings_.Options.Bits & ~(1u << ordinal));
  if (bits == settings_.Options.Bits) return;
  settings_.Options.Bits = bits;
  MarkChanged();
}

void TRukTextLayout::SetHorizontalAlignment(TRukTextHorizontalAlignment alignment) {
  if (alignment == settings_.HorizontalAlignment) return;
  settings_.HorizontalAlignment = alignment;
  MarkChanged();
}

void TRukTextLayout::SetVerticalAlignment(TRukTextVerticalAlignment alignment) {
  if (alignment == settings_.VerticalAlignment) return;
  settings_.VerticalAlignment = alignment;
  MarkChanged();
}

void TRukTextLayout::Calculate() {
  // Runs at most once per change, however many queries follow.
  if (!needsCalculation_) return;
  rows_.clear();
  truncated_ = false;
  // A fresh calculator per run means nothing carries over between runs except the widths cached
  // inside the text blocks.
  TRukTextLayoutResult result = TRukTextLayoutCalculator(font_, measurer_, settings_).Calculate(blocks_);
  rows_ = std::move(result.Rows);
  truncated_ = result.Truncated;
  needsCalculation_ = false;
}

const TRukTextLayoutRowList& TRukTextLayout::Rows() {
  Calculate();
  return rows_;
}

void TRukTextLayout::Draw(IRukTextCanvas& canvas) { Draw(canvas, settings_.Bounds); }

void TRukTextLayout::Draw(IRukTextCanvas& canvas, const TRukRect& rect) { Draw(canvas, rect, {}); }

void TRukTextLayout::Draw(IRukTextCanvas& canvas, const TRukRect& rect, TRukPoint offset) {
  // An invisible rectangle returns before any calculation is done.
  if (!canvas.RectVisible(rect)) return;
  Calculate();
  TRukTextCanvasClip clip(canvas, rect, offset);
  // A renderer is made per draw, so its font state and colour stacks always start from the layout
  // font with no spans open.
  if (clip.Visible()) TRukTextLayoutRenderer(canvas, font_, linkColor_).DrawRows(rows_);
}

bool TRukTextLayout::HitTest(TRukPoint point, TRukTextLayoutHitInfo& hitInfo) {
  Calculate();
  // Cleared first, so a false result leaves the info empty.
  hitInfo = {};
  // The link stack lives outside the row loop, so a link opened on one row still encloses blocks
  // on later rows. An unmatched closing link is ignored.
  std::vector<const TRukTextLayoutHyperlinkBlock*> links;
  for (const auto& row : rows_) {
    for (const auto* block : row->Blocks) {
      if (block->Kind() == TRukTextBlockKind::Hyperlink) {
        const auto* link = static_cast<const TRukTextLayoutHyperlinkBlock*>(block);
        if (link->IsOpening()) links.push_back(link);
        else if (!links.empty()) links.pop_back();
      } else if ((block->Kind() == TRukTextBlockKind::Text || block->Kind() == TRukTextBlockKind::Space) &&
                 block->Bounds().Contains(point)) {
        // The first text or space block containing the point wins. Tags and line breaks have empty
        // bounds and are never tested.
        hitInfo = {block, row.get(), links.empty() ? nullptr : links.back()};
        return true;
      }
    }
  }
  return false;
}

TRukSize TRukTextLayout::MeasureSize() {
  Calculate();
  if (rows_.empty()) return {};
  // The size is the union of all row bounds after alignment. For example, rows {10,0,110,20} and
  // {10,20,60,40} give 100 by 40. No rows gives 0 by 0.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const auto& row : rows_) {
    left = std::min(left, row->Bounds.Left);
    top = std::min(top, row->Bounds.Top);
    right = std::max(right, row->Bounds.Right);
    bottom = std::max(bottom, row->Bounds.Bottom);
  }
  return {right - left, bottom - top};
}

std::u16string TRukTextLayout::ToString() const {
  std::u16string out;
  for (const auto& block : blocks_) {
    // Built from the blocks, not text_, so tags produce nothing, each space block gives one space
    // and each line break gives CRLF. Text blocks give their whole text, even when shortened for
    // an ellipsis.
    if (block->Kind() == TRukTextBlockKind::Text) out += static_cast<const TRukTextLayoutTextBlock&>(*block).Text();
    else if (block->Kind() == TRukTextBlockKind::Space) out += u' ';
    else if (block->Kind() == TRukTextBlockKind::LineBreak) out += u"\r\n";
  }
  return out;
}

bool TRukTextLayout::IsTruncated() {
  Calculate();
  return truncated_;
}

void rukDrawFormattedText(IRukTextCanvas& canvas, const std::u16string& text, const TRukRect& rect,
                          TRukTextHorizontalAlignment horizontalAlignment,
                          TRukTextVerticalAlignment verticalAlignment, bool wordWrap) {
  // Returns before building a layout when there is nothing to draw or nowhere visible to draw it.
  if (rect.IsEmpty() || text.empty() || !canvas.RectVisible(rect)) return;
  TRukTextLayout layout(canvas.Font(), canvas.Measurer());
  layout.SetText(text, TRukTextImportSettings{}
                           .With(TRukTextImportSetting::DetectURLs)
                           .With(TRukTextImportSetting::EscapedLineBreaks)
                           .With(TRukTextImportSetting::FormattingTags));
  layout.SetOption(TRukTextLayoutOption::WordWrap, wordWrap);
  layout.SetBounds(rect);
  layout.SetHorizontalAlignment(horizontalAlignment);
  layout.SetVerticalAlignment(verticalAlignment);
  layout.Draw(canvas);
}
