#pragma once
// Arranges the blocks of a formatted text in rows: measuring, baselines,
// wrapping, cutting with an end ellipsis, right-to-left runs, alignment.
#include <climits>
#include <memory>
#include <optional>

#include "Ruk/Base/Geometry.h"
#include "Ruk/UI/TextLayout/TextFontState.h"
#include "Ruk/UI/TextLayout/TextLayoutBlocks.h"
#include "Ruk/UI/TextLayout/TextLayoutOptions.h"
#include "Ruk/UI/TextLayout/TextLayoutRow.h"

struct TRukTextLayoutSettings {
  TRukRect Bounds;
  TRukTextLayoutOptions Options;
  TRukTextHorizontalAlignment HorizontalAlignment = TRukTextHorizontalAlignment::Left;
  TRukTextVerticalAlignment VerticalAlignment = TRukTextVerticalAlignment::Top;
};

struct TRukTextLayoutResult {
  TRukTextLayoutRowList Rows;
  bool Truncated = false;
};

class TRukTextLayoutCalculator {
 public:
  // Far beyond any real extent, and small enough that sums cannot overflow.
  static constexpr int kUnlimited = INT_MAX / 4;

  TRukTextLayoutCalculator(const TRukTextFont& font, IRukTextMeasurer& measurer,
                           const TRukTextLayoutSettings& settings);
  TRukTextLayoutResult Calculate(const TRukTextLayoutBlockList& blocks);

 private:
  // Each returns false once the calculation has stopped.
  bool Handle(TRukTextLayoutBlock& block);
  bool HandleText(TRukTextLayoutTextBlock& block);
  void HandleSpace(TRukTextLayoutSpaceBlock& block);
  bool FinishRow();
  void StartRow(int top);
  void Cut();
  void Stop();
  void Align();

  void UpdateMetrics();
  void PlaceOnBaseline(TRukTextLayoutBlock& block);
  void PlaceWithoutExtent(TRukTextLayoutBlock& block);
  void TrackDirection(const TRukTextLayoutTextBlock& block);
  void CloseRightToLeftRun();
  std::unique_ptr<TRukTextLayoutTextBlock> MakeEllipsis();

  IRukTextMeasurer& measurer_;
  TRukTextLayoutSettings settings_;
  TRukTextFontState fontState_;
  TRukTextFont ellipsisFont_;
  int maxWidth_;
  int maxHeight_;
  bool wordWrap_;
  bool endEllipsis_;
  bool cutSkipsRestOfRow_;

  int ascent_ = 0;
  int lineHeight_ = 0;
  int spaceWidth_ = 0;

  TRukTextLayoutResult result_;
  std::unique_ptr<TRukTextLayoutRow> row_;
  int x_ = 0;
  bool rowFull_ = false;
  int nextRowTop_ = 0;
  std::optional<size_t> openRunStart_;
};
