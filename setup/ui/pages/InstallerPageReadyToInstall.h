#pragma once
// The summary before the work begins: what each action of this run will do,
// as the actions describe themselves.
#include "setup/ui/pages/InstallerPage.h"

class TRukRichViewer;

class TInstallerPageReadyToInstall : public TInstallerPage {
 public:
  TInstallerPageReadyToInstall() : TInstallerPage(u"TInstallerPageReadyToInstall") {}

  // Rebuilt each time, since the choices of the earlier pages may have changed.
  void Prepare() override;

  TRukRichViewer& Viewer() { return *viewer_; }

 protected:
  void CreateControls() override;

 private:
  TRukRichViewer* viewer_ = nullptr;
};
