#pragma once
// Shortcuts and shell integration of a new normal installation; updates and
// portable copies get neither, so the page is skipped for them.
#include "setup/product/pages/SettingCheckBoxes.h"
#include "setup/ui/pages/InstallerPage.h"

class TInstallerPageIntegration : public TInstallerPage {
 public:
  TInstallerPageIntegration();

  bool IsAvailable() const override;
  // Shows the settings without writing them: a page never shown leaves the
  // choices copied from an earlier installation as they are.
  void Prepare() override;

 protected:
  void CreateControls() override;

 private:
  TSettingCheckBoxes boxes_;
};
