/*
 * Builds the install's last page on the error-reporting finish page: one check box per entry of
 * the install script's Actions group, each starting checked, and a home-page link at the bottom.
 * Prepare captions the boxes from the entries' own keys and hides them when the run had errors. It
 * then writes every box's state into the Actions section of the settings, and each click writes
 * them all again.
 */
#include "setup/ui/pages/InstallerPageFinish.h"

#include <string>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Controls/CheckBox.h"
#include "Ruk/UI/Win/Controls/LinkLabel.h"
#include "setup/core/Installer.h"
#include "setup/core/portable/InstallScript.h"
#include "setup/ui/InstallerPalette.h"

namespace {
// Every method re-reads the group through here and indexes it by box position, so the group's
// order and count must stay as they were when CreateControls made the boxes.
const TInstallerScriptGroup& LaunchEntries(TInstaller& installer) {
  return installer.Resources().Script().Actions();
}
}  // namespace

// The launch boxes come first, above the box of "L2" that reaches over them.
void TInstallerPageFinish::CreateControls() {
  homePage_ = &AddControl<TRukLinkLabel>({}, u"L3");
  homePage_->SetAlign(TRukAlign::Bottom, {210, 0, 20, 4});
  homePage_->SetAlignment(TRukTextAlign::Center);
  homePage_->SetFont({.Size = 8});
  homePage_->SetAutoSize(true);
  homePage_->SetUrl(Installer().ProductInfo().GetHomePage());

  const size_t count = LaunchEntries(Installer()).Count();
  for (size_t i = 0; i < count; ++i) {
    // One row per entry, 24 units apart from 120 at 96 DPI: the third entry (i = 2) sits at 168
    // and is named "CB3".
    const int top = 120 + 24 * static_cast<int>(i);
    std::u16string name = u"CB" + rukIntToStr(static_cast<int>(i) + 1);
    TRukCheckBox& box = AddCheckBox(PageBounds(210, top, 320, 17), name, [this] { WriteLaunchSettings(); });
    box.SetChecked(true);
    launchBoxes_.push_back(&box);
  }
  TInstallerPageCustomFinish::CreateControls();
}

// The boxes are named by position, so their captions come from the
// entries' own keys rather than from "CB1", "CB2", ...
void TInstallerPageFinish::Prepare() {
  TInstallerPageCustomFinish::Prepare();
  const TInstallerScriptGroup& entries = LaunchEntries(Installer());
  for (size_t i = 0; i < launchBoxes_.size(); ++i) {
    launchBoxes_[i]->SetCaption(GetString(entries.Items(i).GetSourceName()));
    // Hidden rather than removed, so a later Prepare without errors shows them again.
    launchBoxes_[i]->SetVisible(!ShowsErrors());
  }
  WriteLaunchSettings();
}

// Writes every box, not only the clicked one, each under its entry's Name, so the section always
// holds the state of all boxes.
void TInstallerPageFinish::WriteLaunchSettings() {
  TInstaller& installer = Installer();
  const TInstallerScriptGroup& entries = LaunchEntries(installer);
  for (size_t i = 0; i < launchBoxes_.size(); ++i)
    installer.Settings().WriteBool(u"Actions", entries.Items(i).Name, launchBoxes_[i]->Checked());
}

void TInstallerPageFinish::ApplyPalette() {
  TInstallerPageCustomFinish::ApplyPalette();
  homePage_->SetFontColor(InstallerPalette().LinkText);
}
