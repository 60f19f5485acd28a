#include "Ruk/UI/Win/Controls/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "Ruk/UI/Win/Controls/SkinPainting.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "Ruk/UI/Win/ThemeColors.h"

namespace {
enum { kTexture };
enum { kTrackFrame, kBarFrame };
}  // namespace

TRukProgressBar::TRukProgressBar() {
  style_.OnChanged = [this] { Invalidate(); };
}

void TRukProgressBar::SetPosition(double position) {
  position = std::clamp(position, 0.0, max_);
  if (position == position_) return;
  position_ = position;
  Invalidate();
}

void TRukProgressBar::Paint(HDC dc) {
  RECT r{0, 0, BoundsRect().Width(), BoundsRect().Height()};
  int done = static_cast<int>(std::lround(r.right * position_ / max_));
  TRukSkinImage* texture = rukStyleTexture(style_, kTexture, Dpi());
  if (!texture) {
    PaintPlain(dc, r, done);
    return;
  }
  texture->Draw(dc, TRukRect{r.left, r.top, r.right, r.bottom}, kTrackFrame);
  if (done <= 0) return;
  // A short bar keeps its rounded start: drawn at least one frame wide, cut at its end.
  int barWidth = std::max<int>(done, texture->GetFrameRect(kBarFrame).Width());
  int saved = SaveDC(dc);
  IntersectClipRect(dc, 0, 0, done, r.bottom);
  texture->Draw(dc, TRukRect{0, 0, std::min<int>(barWidth, r.right), r.bottom}, kBarFrame);
  RestoreDC(dc, saved);
}

// Without a skin: a flat track and bar in the theme's colours.
void TRukProgressBar::PaintPlain(HDC dc, const RECT& r, int done) {
  const auto& colors = rukThemeColors();
  rukFillRect(dc, r, colors.ProgressTrack);
  if (done > 0) rukFillRect(dc, RECT{r.left, r.top, done, r.bottom}, colors.Accent);
  rukFrameRect(dc, r, colors.Border);
}
