#pragma once
// The base of the last pages: after a run with errors, the caption turns
// to the palette's warning colour, both labels take the failure texts "E1" and "E2" of the page's
// section, and a read-only list shows every error.
#include "setup/ui/pages/InstallerPageFullScreen.h"

class TRukMemo;

class TInstallerPageCustomFinish : public TInstallerPageFullScreen {
 public:
  explicit TInstallerPageCustomFinish(std::u16string_view className = u"TInstallerPageCustomFinish")
      : TInstallerPageFullScreen(className) {}

  bool CanGoBack() const override { return false; }
  // Reads the errors of the run again each time.
  void Prepare() override;

  TRukMemo& ErrorViewer() { return *errorViewer_; }
  bool ShowsErrors() const;
  void ApplyPalette() override;

 protected:
  void CreateControls() override;

 private:
  TRukMemo* errorViewer_ = nullptr;
};
