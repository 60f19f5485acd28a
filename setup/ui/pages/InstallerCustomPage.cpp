/*
 * Base of the wizard's pages: names each page after its class without the prefix and gives the
 * pages the current run.
 */
#include "setup/ui/pages/InstallerCustomPage.h"

#include "setup/core/Installer.h"
#include "setup/core/InstallerExceptions.h"

namespace {
constexpr size_t kClassPrefixLength = 10;  // "TInstaller"
}  // namespace

TInstallerCustomPage::TInstallerCustomPage(std::u16string_view className) {
  SetVisible(false);
  // std::min keeps a name shorter than the prefix from throwing; it just yields an empty name.
  SetName(std::u16string(className.substr(std::min(className.size(), kClassPrefixLength))));
}

TInstaller& TInstallerCustomPage::Installer() {
  TInstaller* installer = TInstaller::Current();
  // A page used outside a setup run throws instead of dereferencing null.
  if (!installer) throw EInstallerGeneralError(u"No setup run for the wizard's pages");
  return *installer;
}

// The data argument is unused for this notification and passed as 0.
void TInstallerCustomPage::NotifyStateChanged() { Installer().Notify(incPageState, 0); }
