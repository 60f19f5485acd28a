/*
 * Builds the shortcut and shell-integration check boxes, each bound to a key of the "Integration"
 * section of the run's settings, and shows their values from those settings each time the page
 * becomes active.
 */
#include "setup/product/pages/InstallerPageIntegration.h"

#include "Ruk/UI/Win/Controls/Label.h"
#include "setup/core/Installer.h"

namespace {
constexpr char16_t kSection[] = u"Integration";
}  // namespace

TInstallerPageIntegration::TInstallerPageIntegration() : TInstallerPage(u"TInstallerPageIntegration") {}

void TInstallerPageIntegration::CreateControls() {
  // Any click writes every box back, not only the one clicked, so the whole section matches what
  // is shown.
  auto write = [this] { boxes_.Write(Installer().Settings()); };
  auto box = [&](const TRukRect& bounds, std::u16string_view name, std::u16string key) {
    boxes_.Add(AddCheckBox(bounds, name, write), kSection, std::move(key));
  };
  AddTitleLabel(PageBounds(40, 30, 540, 20), u"LB1");
  box(PageBounds(60, 70, 540, 16), u"CB1", u"ShortcutDesktop");
  box(PageBounds(60, 90, 540, 16), u"CB2", u"ShortcutStartMenu");
  AddTitleLabel(PageBounds(40, 120, 540, 20), u"LB2");
  box(PageBounds(60, 160, 540, 16), u"CB4", u"IntegrateToWindows");
  AddHintLabel(PageBounds(79, 180, 540, 48), u"CB4Hint");
  box(PageBounds(60, 230, 540, 16), u"CB3", u"AssociateWithFiles");
  box(PageBounds(60, 250, 540, 16), u"CB5", u"RegisterContextMenu");
}

bool TInstallerPageIntegration::IsAvailable() const {
  return !Installer().HasOption(TInstallerOption::Portable) && !Installer().HasOption(TInstallerOption::Update);
}

void TInstallerPageIntegration::Prepare() {
  // A key absent from the settings shows as checked, unless the run is portable.
  boxes_.Read(Installer().Settings(), !Installer().HasOption(TInstallerOption::Portable));
}
