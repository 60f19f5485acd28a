#pragma once
// The last pages of an install and of an uninstall. After an install the
// user picks which of the install script's programs to start when the
// wizard closes (one check box per entry of its Actions group), and may
// follow the link to the product's home page.
#include <vector>

#include "setup/ui/pages/InstallerPageCustomFinish.h"

class TRukLinkLabel;

class TInstallerPageFinish : public TInstallerPageCustomFinish {
 public:
  TInstallerPageFinish() : TInstallerPageCustomFinish(u"TInstallerPageFinish") {}

  // Captions of the launch boxes, hidden after a failed run; then the
  // choices are written, so that they hold even if no box is clicked.
  void Prepare() override;

  // "CB1", "CB2", ... in the order of the script's Actions group.
  const std::vector<TRukCheckBox*>& LaunchBoxes() const { return launchBoxes_; }
  TRukLinkLabel& HomePageLink() { return *homePage_; }
  void ApplyPalette() override;

 protected:
  void CreateControls() override;

 private:
  // Section "Actions" of the run's settings: each entry's name and its box.
  void WriteLaunchSettings();

  std::vector<TRukCheckBox*> launchBoxes_;
  TRukLinkLabel* homePage_ = nullptr;
};

class TInstallerPageUninstallFinish : public TInstallerPageCustomFinish {
 public:
  TInstallerPageUninstallFinish() : TInstallerPageCustomFinish(u"TInstallerPageUninstallFinish") {}
};
