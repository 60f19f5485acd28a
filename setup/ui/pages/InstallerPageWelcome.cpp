#include "setup/ui/pages/InstallerPageWelcome.h"

#include "Ruk/UI/Win/Controls/Label.h"
#include "setup/core/Installer.h"
#include "setup/ui/InstallerPalette.h"

// Before the captions: the box of "L2" reaches over the notice, and later
// windows lie below earlier ones.
void TInstallerPageWelcome::CreateControls() {
  notice_ = &AddLabel(PageBounds(210, 180, 400, 40), u"", true);
  TInstallerPageFullScreen::CreateControls();
}

// The notice is unnamed, so the base leaves it alone; its text is shared
// with the engine's messages.
void TInstallerPageWelcome::Localize() {
  TInstallerPageFullScreen::Localize();
  notice_->SetCaption(Installer().Resources().GetString(u"Common", u"E6"));
}

void TInstallerPageWelcome::ApplyPalette() {
  TInstallerPageFullScreen::ApplyPalette();
  notice_->SetFontColor(InstallerPalette().ErrorText);
}
