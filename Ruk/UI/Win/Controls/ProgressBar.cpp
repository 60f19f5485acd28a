#include "Ruk/UI/Win/Controls/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "Ruk/UI/Win/GdiObjects.h"
#include "Ruk/UI/Win/ThemeColors.h"

void TRukProgressBar::SetPosition(double position) {
  position = std::clamp(position, 0.0, max_);
  if (position == position_) return;
  position_ = position;
  Invalidate();
}

void TRukProgressBar::Paint(HDC dc) {
  const auto& colors = rukThemeColors();
  RECT r{0, 0, BoundsRect().Width(), BoundsRect().Height()};
  rukFillRect(dc, r, colors.ProgressTrack);
  RECT done = r;
  done.right = r.left + static_cast<int>(std::lround((r.right - r.left) * position_ / max_));
  if (done.right > done.left) rukFillRect(dc, done, colors.Accent);
  rukFrameRect(dc, r, colors.Border);
}
