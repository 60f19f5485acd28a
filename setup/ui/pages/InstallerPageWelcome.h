#pragma once
// The first page: the product's greeting beside the wizard picture, and a
// notice in the palette's warning colour that setup will close the running player.
#include "setup/ui/pages/InstallerPageFullScreen.h"

class TInstallerPageWelcome : public TInstallerPageFullScreen {
 public:
  TInstallerPageWelcome() : TInstallerPageFullScreen(u"TInstallerPageWelcome") {}

 protected:
  void CreateControls() override;
  void Localize() override;
  void ApplyPalette() override;

 private:
  TRukLabel* notice_ = nullptr;
};
