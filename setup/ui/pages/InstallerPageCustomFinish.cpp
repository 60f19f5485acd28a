/*
 * Reports a failed run on the last page. CreateControls adds a hidden read-only list before the
 * base's captions. On each Prepare, the list is shown or hidden from the run's error state, and on
 * failure the failure texts go in. ApplyPalette, which Prepare calls first, recolours the caption
 * only while the list is visible.
 */
#include "setup/ui/pages/InstallerPageCustomFinish.h"

#include "Ruk/UI/Win/Controls/Label.h"
#include "Ruk/UI/Win/Controls/Memo.h"
#include "setup/core/Installer.h"
#include "setup/ui/InstallerPalette.h"

// Before the captions: the box of "L2" reaches over the list, and later
// windows lie below earlier ones.
void TInstallerPageCustomFinish::CreateControls() {
  errorViewer_ = &AddControl<TRukMemo>({}, u"");
  errorViewer_->SetReadOnly(true);
  errorViewer_->SetAlign(TRukAlign::Client, {210, 120, 20, 4});
  errorViewer_->SetVisible(false);
  TInstallerPageFullScreen::CreateControls();
}

// The list's visibility is the page's only record of a failed run, so Prepare must set it before
// ApplyPalette reads this.
bool TInstallerPageCustomFinish::ShowsErrors() const { return errorViewer_->Visible(); }

void TInstallerPageCustomFinish::Prepare() {
  TInstaller& installer = Installer();
  // Set before ApplyPalette below, which checks ShowsErrors; with no errors the list is hidden and
  // nothing else is changed.
  errorViewer_->SetVisible(installer.HasErrors());
  if (!installer.HasErrors()) return;
  ApplyPalette();
  CaptionLabel().SetCaption(GetString(u"E1"));
  errorViewer_->SetLines(installer.Errors().Text());
  TextLabel().SetCaption(GetString(u"E2"));
}

void TInstallerPageCustomFinish::ApplyPalette() {
  TInstallerPageFullScreen::ApplyPalette();
  if (ShowsErrors()) CaptionLabel().SetFontColor(InstallerPalette().ErrorText);
}
