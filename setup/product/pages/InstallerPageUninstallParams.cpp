/*
 * Binds two check boxes to keys of the "Common" section and writes both whenever either one is
 * clicked.
 */
#include "setup/product/pages/InstallerPageUninstallParams.h"

#include "setup/core/Installer.h"

TInstallerPageUninstallParams::TInstallerPageUninstallParams() : TInstallerPage(u"TInstallerPageUninstallParams") {}

void TInstallerPageUninstallParams::CreateControls() {
  auto write = [this] { boxes_.Write(Installer().Settings()); };
  boxes_.Add(AddCheckBox(PageBounds(44, 40, 480, 17), u"CB1", write), u"Common", u"RemoveBackups");
  boxes_.Add(AddCheckBox(PageBounds(44, 65, 480, 17), u"CB2", write), u"Common", u"RemoveContent");
}

// Keys absent from the settings show as unchecked, so nothing extra is removed unless it is
// chosen.
void TInstallerPageUninstallParams::Prepare() { boxes_.Read(Installer().Settings(), false); }
