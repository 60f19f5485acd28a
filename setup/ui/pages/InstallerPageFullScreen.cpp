#include "setup/ui/pages/InstallerPageFullScreen.h"

#include <algorithm>

#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/Controls/Image.h"
#include "Ruk/UI/Win/Controls/Label.h"
#include "setup/core/Installer.h"

// The picture follows the mode at creation only, as the page is built once.
TInstallerPageFullScreen::TInstallerPageFullScreen(std::u16string_view className)
    : TInstallerPage(className),
      picture_(Installer().Resources().GetImage(TRukApplication::Instance().DarkMode() ? u"wizard_dark.png"
                                                                                       : u"wizard_light.png")) {}

TInstallerPageFullScreen::~TInstallerPageFullScreen() = default;

void TInstallerPageFullScreen::CreateControls() {
  l2_ = &AddLabel(PageBounds(210, 61, 400, 240), u"L2", true);
  l1_ = &AddLabel(PageBounds(210, 22, 400, 50), u"L1", true);
  TRukFontSpec font = l1_->Font();
  font.Size = 11;
  l1_->SetFont(font);
}

// Down to the page's bottom edge, which is the footer's top at every DPI
// (435 scaled alone would leave a line of page between them).
void TInstallerPageFullScreen::Paint(HDC dc) {
  if (picture_) picture_->Draw(dc, RECT{0, 0, Scale(188), std::max(Scale(435), ClientRect().Height())});
}
