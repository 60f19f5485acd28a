/*
 * Row operations: adding an end ellipsis, taking bounds as the union of block bounds, mirroring
 * right-to-left runs and moving the row. The row owns only its ellipsis block. It only points at
 * the others.
 */
#include "Ruk/UI/TextLayout/TextLayoutRow.h"

#include <algorithm>
#include <climits>

#include "Ruk/Base/Exceptions.h"

namespace {

// Returns true when the block still starts before the limit afterwards.
bool ShortenBlockTo(TRukTextLayoutBlock& block, int limit) {
  // The start is pulled to the limit first, so a block wholly past the limit ends up empty there.
  block.Position.X = std::min(block.Position.X, limit);
  if (block.Kind() == TRukTextBlockKind::Text) {
    static_cast<TRukTextLayoutTextBlock&>(block).ShortenTo(limit);
  } else if (block.Kind() == TRukTextBlockKind::Space) {
    auto& space = static_cast<TRukTextLayoutSpaceBlock&>(block);
    // Example: limit 95 and a space at 90 with width 8 leaves width 5.
    space.Width = std::clamp(limit - space.Position.X, 0, space.Width);
  } else {
    return false;  // tags take no room and cannot carry the ellipsis
  }
  return block.Position.X < limit;
}

}  // namespace

void TRukTextLayoutRow::AddEndEllipsis(std::unique_ptr<TRukTextLayoutTextBlock> ellipsis, int maxWidth) {
  if (endEllipsis_) throw ERukInvalidOperation(u"Row: the EndEllipsis block is already specified");
  if (!ellipsis) throw ERukInvalidOperation(u"Row: the EndEllipsis block must be specified");
  // Walks back from the last block, shortening each until one still starts before the limit.
  // Example: maxWidth 100 and an ellipsis 12 wide give a limit of 88.
  const int limit = maxWidth - ellipsis->Width;
  int left = Bounds.Left;
  for (auto it = Blocks.rbegin(); it != Blocks.rend(); ++it) {
    if (ShortenBlockTo(**it, limit)) {
      left = (*it)->Bounds().Right + 1;
      break;
    }
  }
  // The ellipsis goes one past the right edge of the last block that kept content, or at the row's
  // left when none did.
  ellipsis->Position = {left, Blocks.empty() ? Bounds.Top : Blocks.back()->Position.Y};
  Blocks.push_back(ellipsis.get());
  endEllipsis_ = std::move(ellipsis);
  // Only the right edge grows, so the row now ends where the ellipsis does.
  Bounds.Right = endEllipsis_->Bounds().Right;
}

void TRukTextLayoutRow::UpdateBounds(int lineHeight) {
  TRukRect united;
  for (const auto* block : Blocks) united = united.United(block->Bounds());
  // A row with no extent still takes one line height at its top.
  Bounds = united.IsEmpty() ? TRukRect{0, Bounds.Top, 0, Bounds.Top + lineHeight} : united;
}

void TRukTextLayoutRow::MirrorRightToLeftRuns() {
  for (const auto& [first, last] : RightToLeftRuns) {
    int left = INT_MAX, right = INT_MIN;
    for (size_t i = first; i < last; ++i) {
      left = std::min(left, Blocks[i]->Position.X);
      right = std::max(right, Blocks[i]->Bounds().Right);
    }
    // Each block is reflected within the run's span. Example: span 0 to 30 with blocks [0,10] and
    // [10,30] moves the first to 20 and the second to 0.
    for (size_t i = first; i < last; ++i) Blocks[i]->Position.X = left + right - Blocks[i]->Bounds().Right;
  }
}

void TRukTextLayoutRow::Offset(int dx, int dy) {
  for (auto* block : Blocks) {
    block->Position.X += dx;
    block->Position.Y += dy;
  }
  Bounds.Offset(dx, dy);
}

bool TRukTextLayoutRow::HasText() const {
  return std::any_of(Blocks.begin(), Blocks.end(),
                     [](const TRukTextLayoutBlock* block) { return block->Kind() == TRukTextBlockKind::Text; });
}
