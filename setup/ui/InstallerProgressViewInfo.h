#pragma once
// The step strip under the header: a solid bar for the pages behind, the
// active page's cell dashed and filling with the page's own progress.
#include "setup/ui/InstallerViewInfo.h"

class TInstallerProgressViewInfo : public TInstallerCustomViewInfo {
 public:
  using TInstallerCustomViewInfo::TInstallerCustomViewInfo;

  // Again whenever the buttons change and when the DPI does.
  void Layout();
  void Paint(HDC dc) const;

  const TRukRect& StripRect() const { return strip_; }
  const TRukRect& InnerRect() const { return inner_; }
  int CellWidth() const { return cellWidth_; }

 private:
  TRukRect strip_;
  int cellWidth_ = 0;
  TRukRect inner_;
};
