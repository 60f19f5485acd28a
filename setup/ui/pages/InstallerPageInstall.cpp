#include "setup/ui/pages/InstallerPageInstall.h"

#include "Ruk/UI/Win/Controls/Label.h"
#include "Ruk/UI/Win/Controls/ProgressBar.h"
#include "setup/core/Installer.h"

TInstallerPageInstall::TInstallerPageInstall(std::u16string_view className) : TInstallerPage(className) {
  Installer().AddListener(this);
}

// The run may already be gone when a test drops its pages late.
TInstallerPageInstall::~TInstallerPageInstall() {
  if (TInstaller* installer = TInstaller::Current()) installer->RemoveListener(this);
}

void TInstallerPageInstall::CreateControls() {
  status_ = &AddLabel(PageBounds(30, 16, 580, 18), u"", false);
  status_->SetFont({.Size = 8});
  actionBar_ = &AddControl<TRukProgressBar>(PageBounds(30, 40, 580, 18), u"");
  overallBar_ = &AddControl<TRukProgressBar>(PageBounds(30, 65, 580, 18), u"");
}

void TInstallerPageInstall::Localize() {
  TInstallerPage::Localize();
  status_->SetCaption(GetString(u"L1"));
}

int TInstallerPageInstall::GetProgress() const { return static_cast<int>(overallBar_->Position()); }

void TInstallerPageInstall::Prepare() { Installer().Start(false); }

void TInstallerPageInstall::Notify(int code, intptr_t data) {
  switch (code) {
    case incFinished: finished_ = true; break;
    case incProgress: ShowProgress(static_cast<uint32_t>(data)); break;
    case incStatusText: ShowStatus(InstallerNotifyText(data)); break;
    default: break;
  }
}

void TInstallerPageInstall::ShowProgress(uint32_t percentages) {
  const double action = percentages & 0xFFFF;
  const double overall = percentages >> 16;
  if (action == actionBar_->Position() && overall == overallBar_->Position()) return;
  actionBar_->SetPosition(action);
  overallBar_->SetPosition(overall);
  RepaintNow();
}

void TInstallerPageInstall::ShowStatus(const std::u16string& text) {
  status_->SetCaption(text);
  RepaintNow();
}

// The worker waits inside this notification: paint what changed right away,
// but run no message loop here, so that no click or key is handled in the
// middle of a notification.
void TInstallerPageInstall::RepaintNow() {
  if (!HandleAllocated()) return;
  RedrawWindow(GetAncestor(Handle(), GA_ROOT), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}
