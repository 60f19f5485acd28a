#include "setup/ui/pages/InstallerPageReadyToInstall.h"

#include "Ruk/UI/Win/Controls/RichViewer.h"
#include "setup/core/Installer.h"
#include "setup/core/actions/InstallerAction.h"

void TInstallerPageReadyToInstall::CreateControls() {
  viewer_ = &AddControl<TRukRichViewer>({}, u"");
  viewer_->SetAlign(TRukAlign::Client, {28, 22, 28, 22});
  // Read-only, not disabled: a disabled viewer greys its text out, and the
  // summary is to be read (and scrolled and copied) like any other text.
}

// The same action list the worker will run, each action made only to
// describe itself.
void TInstallerPageReadyToInstall::Prepare() {
  TInstaller& installer = Installer();
  TInstallerSummaryBuilder builder(installer.Resources());
  installer.ProductInfo().PopulateActions([&builder](TInstallerActionClass actionClass) {
    std::unique_ptr<TInstallerAction> action = actionClass();
    action->PopulateSummary(builder);
  });
  viewer_->SetText(builder.ToString());
}
