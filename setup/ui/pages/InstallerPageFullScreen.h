#pragma once
// A page that covers the window's header and step strip: the wizard picture
// on the left ("wizard_light.png" or "wizard_dark.png", chosen when the page
// is created), a large caption "L1" and a text "L2" beside it.
#include <memory>

#include "setup/ui/pages/InstallerPage.h"

class TRukLabel;
class TRukPicture;

class TInstallerPageFullScreen : public TInstallerPage {
 public:
  explicit TInstallerPageFullScreen(std::u16string_view className);
  ~TInstallerPageFullScreen() override;

  bool IsFullScreen() const override { return true; }

 protected:
  void CreateControls() override;
  void Paint(HDC dc) override;
  TRukLabel& CaptionLabel() { return *l1_; }  // "L1"
  TRukLabel& TextLabel() { return *l2_; }     // "L2"

 private:
  std::unique_ptr<TRukPicture> picture_;
  TRukLabel* l2_ = nullptr;
  TRukLabel* l1_ = nullptr;
};
