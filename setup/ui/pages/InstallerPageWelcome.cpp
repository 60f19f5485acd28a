#include "setup/ui/pages/InstallerPageWelcome.h"

#include "Ruk/UI/Win/Controls/Label.h"
#include "setup/core/Installer.h"

void TInstallerPageWelcome::CreateControls() {
  TInstallerPageFullScreen::CreateControls();
  notice_ = &AddLabel(PageBounds(210, 180, 400, 40), u"", true);
  notice_->SetFontColor(RGB(255, 0, 0));
}

// The notice is unnamed, so the base leaves it alone; its text is shared
// with the engine's messages.
void TInstallerPageWelcome::Localize() {
  TInstallerPageFullScreen::Localize();
  notice_->SetCaption(Installer().Resources().GetString(u"Common", u"E6"));
}
