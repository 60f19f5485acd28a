#pragma once
// What the uninstaller removes besides the program: the backups and every
// user's settings.
#include "setup/product/pages/SettingCheckBoxes.h"
#include "setup/ui/pages/InstallerPage.h"

class TInstallerPageUninstallParams : public TInstallerPage {
 public:
  TInstallerPageUninstallParams();

  void Prepare() override;

 protected:
  void CreateControls() override;

 private:
  TSettingCheckBoxes boxes_;
};
