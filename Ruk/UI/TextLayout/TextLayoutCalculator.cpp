/*
 * Arranges blocks in rows for one calculation. Calculate hands each block to Handle, which places
 * it at x_ on row_, finishes the row at line breaks and wraps, and finally aligns all rows in the
 * bounds. The font state follows style and size blocks, and UpdateMetrics refreshes ascent, line
 * height and space width whenever the font changes. Cut marks the result truncated, can add an
 * ellipsis and can skip the rest of the row. Stop discards the current row when the height runs
 * out. Right-to-left runs are collected per row and mirrored when the row is finished.
 */
#include "Ruk/UI/TextLayout/TextLayoutCalculator.h"

#include <algorithm>

#include "Ruk/UI/TextLayout/BidiClass.h"

namespace {
constexpr std::u16string_view kEllipsis = u"\u2026";
}

TRukTextLayoutCalculator::TRukTextLayoutCalculator(const TRukTextFont& font, IRukTextMeasurer& measurer,
                                                   const TRukTextLayoutSettings& settings)
    : measurer_(measurer),
      settings_(settings),
      fontState_(font),
      ellipsisFont_(font),
      maxWidth_(settings.Options.Has(TRukTextLayoutOption::AutoWidth) ? kUnlimited : settings.Bounds.Width()),
      maxHeight_(settings.Options.Has(TRukTextLayoutOption::AutoHeight) ? kUnlimited : settings.Bounds.Height()),
      wordWrap_(settings.Options.Has(TRukTextLayoutOption::WordWrap)),
      endEllipsis_(settings.Options.Has(TRukTextLayoutOption::EndEllipsis)) {
  // With an unlimited width there is nothing to align against, so cutting
  // behaves as for left alignment.
  const bool left = settings.HorizontalAlignment == TRukTextHorizontalAlignment::Left ||
                    settings.Options.Has(TRukTextLayoutOption::AutoWidth);
  // Without the ellipsis, and with right or centred alignment, a cut does not set rowFull_. Later
  // blocks keep being placed, so the row can grow wider than maxWidth_.
  cutSkipsRestOfRow_ = endEllipsis_ || left;
}

TRukTextLayoutResult TRukTextLayoutCalculator::Calculate(const TRukTextLayoutBlockList& blocks) {
  UpdateMetrics();
  // A row must exist before the first block is handled, because every handler uses row_.
  StartRow(0);
  bool running = true;
  for (const auto& block : blocks) {
    if (!(running = Handle(*block))) break;
  }
  // After Stop, row_ has already been discarded, so only a run that ended normally finishes its
  // last row.
  if (running) FinishRow();
  Align();
  return std::move(result_);
}

void TRukTextLayoutCalculator::UpdateMetrics() {
  const TRukTextFont& font = fontState_.Font();
  const TRukTextMetrics metrics = measurer_.GetMetrics(font);
  // Example: height 16, descent 4 and leading 2 give an ascent of 12 and a line height of 18.
  ascent_ = metrics.Height - metrics.Descent;
  lineHeight_ = metrics.Height + metrics.ExternalLeading;
  int blank = 0;
  measurer_.MeasureCharacters(font, u" ", std::span<int>(&blank, 1));
  spaceWidth_ = blank;
}

bool TRukTextLayoutCalculator::Handle(TRukTextLayoutBlock& block) {
  switch (block.Kind()) {
    case TRukTextBlockKind::Text:
      return HandleText(static_cast<TRukTextLayoutTextBlock&>(block));
    case TRukTextBlockKind::Space:
      HandleSpace(static_cast<TRukTextLayoutSpaceBlock&>(block));
      return true;
    case TRukTextBlockKind::LineBreak:
      if (!FinishRow()) return false;
      StartRow(nextRowTop_);
      return true;
    case TRukTextBlockKind::Style:
    case TRukTextBlockKind::FontSize:
      // Apply reports whether the font changed. Only then are the metrics measured again. Colour
      // and link blocks take the default branch, since they do not affect measurement.
      if (fontState_.Apply(block)) UpdateMetrics();
      PlaceWithoutExtent(block);
      return true;
    default:
      PlaceWithoutExtent(block);
      return true;
  }
}

void TRukTextLayoutCalculator::HandleSpace(TRukTextLayoutSpaceBlock& block) {
  // Spaces after a cut are not placed, so they are neither drawn nor hit-tested.
  if (rowFull_) return;
  // At a wrap the space only marks the break and is not shown.
  if (wordWrap_ && x_ + spaceWidth_ > maxWidth_) return;
  block.Width = spaceWidth_;
  block.Height = lineHeight_;
  PlaceOnBaseline(block);
  x_ += spaceWidth_;
}

bool TRukTextLayoutCalculator::HandleText(TRukTextLayoutTextBlock& block) {
  // A row whose top is already at or below the height limit cannot show this text, so the
  // calculation ends.
  if (row_->Bounds.Top >= maxHeight_) {
    Stop();
    return false;
  }
  if (!wordWrap_) {
    if (x_ >= maxWidth_) Cut();
    // The unfitting word is not placed on the row at all, so it is not drawn.
    if (rowFull_) return true;
  }
  block.Measure(measurer_, fontState_.Font(), lineHeight_);
  // A word that does not fit (or follows a cut word) begins the next row; a
  // word wider than the whole row stands alone on it.
  if (wordWrap_ && x_ > 0 && (rowFull_ || x_ + block.Width > maxWidth_)) {
    if (!FinishRow()) return false;
    StartRow(nextRowTop_);
  }
  TrackDirection(block);
  PlaceOnBaseline(block);
  x_ += block.Width;
  // With wrapping on, this only happens for a word wider than the whole row.
  if (x_ > maxWidth_) Cut();
  return true;
}

void TRukTextLayoutCalculator::PlaceOnBaseline(TRukTextLayoutBlock& block) {
  // The row baseline is the largest ascent seen so far. A taller font moves every block already
  // placed down by the difference. For example, baseline 12 and ascent 15 shift them by 3.
  if (row_->Baseline < ascent_) {
    const int shift = ascent_ - row_->Baseline;
    for (auto* placed : row_->Blocks) placed->Position.Y += shift;
    row_->Baseline = ascent_;
  }
  // A smaller font gets a larger Y, so all blocks share one baseline.
  block.Position = {x_, row_->Bounds.Top + row_->Baseline - ascent_};
  row_->Blocks.push_back(&block);
}

void TRukTextLayoutCalculator::PlaceWithoutExtent(TRukTextLayoutBlock& block) {
  block.Position = {x_, row_->Bounds.Top};
  row_->Blocks.push_back(&block);
}

void TRukTextLayoutCalculator::TrackDirection(const TRukTextLayoutTextBlock& block) {
  switch (rukFirstCharacterDirection(block.Text())) {
    case TRukTextDirection::RightToLeft:
      // This is called before the block is pushed, so the size is the index the block will get.
      if (!openRunStart_) openRunStart_ = row_->Blocks.size();
      break;
    case TRukTextDirection::LeftToRight:
      CloseRightToLeftRun();
      break;
    case TRukTextDirection::Neutral:
      break;
  }
}

void TRukTextLayoutCalculator::CloseRightToLeftRun() {
  if (!openRunStart_) return;
  // Blanks and tags that trail the run stay where they are, between the run
  // and what follows it.
  size_t end = row_->Blocks.size();
  while (end > *openRunStart_ && row_->Blocks[end - 1]->Kind() != TRukTextBlockKind::Text) --end;
  row_->RightToLeftRuns.emplace_back(*openRunStart_, end);
  openRunStart_.reset();
}

std::unique_ptr<TRukTextLayoutTextBlock> TRukTextLayoutCalculator::MakeEllipsis() {
  auto ellipsis = std::make_unique<TRukTextLayoutTextBlock>(kEllipsis);
  // ellipsisFont_ is the font current when the row started, not the font at the cut.
  const TRukTextMetrics metrics = measurer_.GetMetrics(ellipsisFont_);
  ellipsis->Measure(measurer_, ellipsisFont_, metrics.Height + metrics.ExternalLeading);
  return ellipsis;
}

void TRukTextLayoutCalculator::StartRow(int top) {
  row_ = std::make_unique<TRukTextLayoutRow>(top);
  x_ = 0;
  rowFull_ = false;
  // No right-to-left run spans two rows.
  openRunStart_.reset();
  ellipsisFont_ = fontState_.Font();
}

bool TRukTextLayoutCalculator::FinishRow() {
  CloseRightToLeftRun();
  row_->UpdateBounds(lineHeight_);
  // This is set even for a row that is dropped, so the next row's top still advances.
  nextRowTop_ = row_->Bounds.Bottom;
  const bool wholeRows = settings_.Options.Has(TRukTextLayoutOption::WholeRowsOnly);
  // Example: maxHeight_ 40 and 18-high rows put the third row at 36 to 54. It is outside only with
  // WholeRowsOnly.
  const bool outside = row_->Bounds.Top >= maxHeight_ || (wholeRows && row_->Bounds.Bottom > maxHeight_);
  // A row without text that does not fit (after the last line break of a
  // text that fits exactly) cuts nothing off: it just goes unseen. Text
  // after it stops the calculation all the same.
  if (outside && !row_->HasText()) return true;
  if (outside) {
    Stop();
    return false;
  }
  // Mirroring needs the run's final positions, so it happens after the bounds are taken.
  row_->MirrorRightToLeftRuns();
  result_.Rows.push_back(std::move(row_));
  return true;
}

void TRukTextLayoutCalculator::Cut() {
  result_.Truncated = true;
  // The current row gets at most one ellipsis, however many cuts happen on it.
  if (endEllipsis_ && !row_->EndEllipsis()) row_->AddEndEllipsis(MakeEllipsis(), maxWidth_);
  if (cutSkipsRestOfRow_) rowFull_ = true;
}

void TRukTextLayoutCalculator::Stop() {
  result_.Truncated = true;
  // The unfinished row is discarded, and the ellipsis goes on the last row kept.
  row_.reset();
  if (endEllipsis_ && !result_.Rows.empty() && !result_.Rows.back()->EndEllipsis())
    result_.Rows.back()->AddEndEllipsis(MakeEllipsis(), maxWidth_);
}

void TRukTextLayoutCalculator::Align() {
  auto& rows = result_.Rows;
  if (rows.empty()) return;
  const TRukRect& bounds = settings_.Bounds;
  const int contentHeight = rows.back()->Bounds.Bottom - rows.front()->Bounds.Top;
  // Content taller than the bounds gets no spare height, so it stays top-aligned and runs past the
  // bottom.
  const int spareHeight = std::max(0, bounds.Height() - contentHeight);
  // One vertical offset for all rows keeps their spacing. It moves the first row's top to the top
  // of the bounds.
  int dy = bounds.Top - rows.front()->Bounds.Top;
  if (settings_.VerticalAlignment == TRukTextVerticalAlignment::Bottom) dy += spareHeight;
  else if (settings_.VerticalAlignment == TRukTextVerticalAlignment::Center) dy += spareHeight / 2;
  for (auto& row : rows) {
    // Each row is aligned on its own. Example: bounds 200 wide and a row 120 wide with centring
    // gives spare 80, so the row's left edge lands 40 past the bounds' left.
    const int spareWidth = std::max(0, bounds.Width() - row->Bounds.Width());
    int left = bounds.Left;
    if (settings_.HorizontalAlignment == TRukTextHorizontalAlignment::Right) left += spareWidth;
    else if (settings_.HorizontalAlignment == TRukTextHorizontalAlignment::Center) left += spareWidth / 2;
    row->Offset(left - row->Bounds.Left, dy);
  }
}
