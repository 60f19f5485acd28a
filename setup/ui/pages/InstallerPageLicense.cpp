/*
 * Shows the license terms and gates Next on the accept box. Prepare reloads the license stream
 * into the viewer. A click warns once the box becomes checked, then has the window ask CanGoNext
 * again. While the box is unchecked, the viewer takes the focus whenever the page is shown.
 */
#include "setup/ui/pages/InstallerPageLicense.h"

#include "Ruk/Base/Streams.h"
#include "Ruk/UI/Win/Controls/CheckBox.h"
#include "Ruk/UI/Win/Controls/RichViewer.h"
#include "Ruk/UI/Win/MessageDialog.h"
#include "setup/core/Installer.h"

bool TInstallerPageLicense::CanGoNext() const { return accept_->Checked(); }

void TInstallerPageLicense::CreateControls() {
  viewer_ = &AddControl<TRukRichViewer>({}, u"");
  viewer_->SetAlign(TRukAlign::Client, {28, 22, 28, 4});
  accept_ = &AddCheckBox(PageBounds(0, 0, 0, 16), u"L1", [this] { AcceptClicked(); });
  accept_->SetAlign(TRukAlign::Bottom, {28, 4, 28, 22});
}

void TInstallerPageLicense::Prepare() {
  std::unique_ptr<TRukStream> license = Installer().Resources().GetLicenseStream();
  // Loaded again on each Prepare, replacing what the viewer held.
  viewer_->LoadFromStream(license.get());
}

// Accepting warns that the player will be closed; either way the window
// asks CanGoNext again.
void TInstallerPageLicense::AcceptClicked() {
  if (accept_->Checked()) {
    const TInstallerResources& resources = Installer().Resources();
    // Without a window handle the warning has no owner window.
    HWND owner = HandleAllocated() ? GetAncestor(Handle(), GA_ROOT) : nullptr;
    rukMessageDialog(owner, resources.GetString(u"Common", u"E6"), resources.GetString(u"Common", u"Caption"),
                     MB_OK | MB_ICONWARNING);
  }
  // Called on both checking and unchecking, so Next is disabled again when the box is cleared.
  NotifyStateChanged();
}

// Until the terms are accepted the keyboard scrolls them.
LRESULT TInstallerPageLicense::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = TInstallerPage::WindowProc(message, wParam, lParam);
  // Runs after the base has handled the message, so the focus moves once the show has been
  // processed; a checked box leaves the focus alone.
  if (message == WM_SHOWWINDOW && wParam && !accept_->Checked()) viewer_->SetFocus();
  return result;
}
