/*
 * Layout caches the strip from the form view, an inner band 2 units in from its top and bottom,
 * and one cell width for every page after the first. Paint draws only from these cached values, so
 * Layout must run before Paint after each size or DPI change. Paint clears the strip, dashes the
 * active page's cell and fills solid from the left up to that page's progress within its cell.
 */
#include "setup/ui/InstallerProgressViewInfo.h"

#include <cmath>

#include "Ruk/UI/Win/GdiObjects.h"
#include "setup/ui/InstallerForm.h"
#include "setup/ui/InstallerFormViewInfo.h"
#include "setup/ui/InstallerPalette.h"
#include "setup/ui/pages/InstallerCustomPage.h"
#include "setup/ui/pages/InstallerPageList.h"

namespace {
// Dashes keep their pixel size at every DPI.
constexpr int kDashWidth = 3;
constexpr int kDashPitch = 6;
}  // namespace

// With two pages or fewer the cell keeps its width, so a fresh strip stays empty.
void TInstallerProgressViewInfo::Layout() {
  strip_ = Form().FormView().Strip();
  inner_ = {strip_.Left, strip_.Top + Scale(2), strip_.Right, strip_.Bottom - Scale(2)};
  const int count = Form().Pages().Count();
  // Example: 5 pages and an inner width of 600 give 600 / 4 = 150 pixels a cell.
  if (count > 2) cellWidth_ = inner_.Width() / (count - 1);
}

void TInstallerProgressViewInfo::Paint(HDC dc) const {
  const TInstallerPalette palette = InstallerPalette();
  rukFillRect(dc, RECT{strip_.Left, strip_.Top, strip_.Right, strip_.Bottom}, palette.StripBackground);
  const TInstallerCustomPage* page = Form().ActivePage();
  const int index = Form().Pages().IndexOf(page);
  // A page that is not in the list leaves the strip cleared.
  if (index < 0) return;
  const int cellLeft = inner_.Left + index * cellWidth_;
  // A 150-pixel cell gets 150 / 6 = 25 dashes, each 3 pixels wide with a 3-pixel gap.
  for (int dash = 0; dash < cellWidth_ / kDashPitch; ++dash) {
    const int left = cellLeft + dash * kDashPitch;
    rukFillRect(dc, RECT{left, inner_.Top, left + kDashWidth, inner_.Bottom}, palette.Accent);
  }
  // Example: index 2, cell 150, progress 40 gives cellLeft + 60, so the bar covers the two earlier
  // cells and 60 pixels of this one.
  const int filled = cellLeft + static_cast<int>(std::lround(cellWidth_ * page->GetProgress() / 100.0));
  rukFillRect(dc, RECT{inner_.Left, inner_.Top, filled, inner_.Bottom}, palette.Accent);
}
