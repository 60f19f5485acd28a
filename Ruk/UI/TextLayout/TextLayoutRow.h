#pragma once
// One row of a calculated layout: the blocks placed on it (owned by the
// layout), its bounds and baseline, and the end ellipsis it owns once cut.
#include <memory>
#include <utility>
#include <vector>

#include "Ruk/Base/Geometry.h"
#include "Ruk/UI/TextLayout/TextLayoutBlocks.h"

class TRukTextLayoutRow {
 public:
  explicit TRukTextLayoutRow(int top) : Bounds{0, top, 0, top} {}

  // Shortens the row to leave room for the ellipsis before maxWidth and
  // appends the ellipsis after the last block that keeps something visible.
  void AddEndEllipsis(std::unique_ptr<TRukTextLayoutTextBlock> ellipsis, int maxWidth);
  const TRukTextLayoutTextBlock* EndEllipsis() const { return endEllipsis_.get(); }

  // Bounds become the union of the blocks, or one line tall when none has an extent.
  void UpdateBounds(int lineHeight);
  // Mirrors each right-to-left run (index ranges into Blocks) in place.
  void MirrorRightToLeftRuns();
  void Offset(int dx, int dy);
  bool HasText() const;

  std::vector<TRukTextLayoutBlock*> Blocks;
  std::vector<std::pair<size_t, size_t>> RightToLeftRuns;  // [first, last)
  TRukRect Bounds;
  int Baseline = 0;

 private:
  std::unique_ptr<TRukTextLayoutTextBlock> endEllipsis_;
};

using TRukTextLayoutRowList = std::vector<std::unique_ptr<TRukTextLayoutRow>>;
