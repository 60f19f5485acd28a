/*
 * Builds a page in three steps run once after construction: the subclass creates its controls,
 * Localize reads the header texts and the caption of every named component that has one from the
 * page's section, and ApplyPalette colours the hint labels. The Add helpers name, parent and place
 * controls, so the names given there are the keys Localize looks up. Hint labels are remembered so
 * a mode change can recolour them. Strings come from the current run's resources, under the page's
 * name.
 */
#include "setup/ui/pages/InstallerPage.h"

#include "Ruk/UI/Win/Controls/CheckBox.h"
#include "Ruk/UI/Win/Controls/Label.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "setup/core/Installer.h"
#include "setup/ui/InstallerPalette.h"

void TInstallerPage::AfterConstruction() {
  // Controls must exist and carry names before Localize reads their captions; colours come last.
  CreateControls();
  Localize();
  ApplyPalette();
}

void TInstallerPage::Localize() {
  title_ = GetString(u"Title");
  description_ = GetString(u"Description");
  auto localize = [this](TRukComponent& component) {
    // Components without a caption or a name are left as they are.
    if (component.HasCaption() && !component.Name().empty()) component.SetCaption(GetString(component.Name()));
  };
  // The page itself is included, so its own caption is read under its own name as key.
  localize(*this);
  ForEachOwned(localize);
}

void TInstallerPage::PlaceControl(TRukControl& control, const TRukRect& bounds, std::u16string_view name) {
  control.SetName(std::u16string(name));
  control.SetParent(this);
  // Bounds arrive as edges and are passed on as position, width and height.
  control.SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

TRukLabel& TInstallerPage::AddLabel(const TRukRect& bounds, std::u16string_view name, bool wordWrap) {
  TRukLabel& label = AddControl<TRukLabel>(bounds, name);
  label.SetWordWrap(wordWrap);
  return label;
}

TRukLabel& TInstallerPage::AddHintLabel(const TRukRect& bounds, std::u16string_view name) {
  TRukLabel& label = AddLabel(bounds, name, true);
  // Only labels added here are recoloured by ApplyPalette.
  hints_.push_back(&label);
  return label;
}

void TInstallerPage::ApplyPalette() {
  // The palette is read for each hint, so the colours match the mode at the time of the call.
  for (TRukLabel* hint : hints_) hint->SetFontColor(InstallerPalette().SecondaryText);
}

TRukLabel& TInstallerPage::AddTitleLabel(const TRukRect& bounds, std::u16string_view name) {
  TRukLabel& label = AddLabel(bounds, name, false);
  TRukFontSpec font;
  font.Name = u"Segoe UI";
  font.Size = 11;
  // 11-point Segoe UI, the same as the title in the window's header.
  label.SetFont(font);
  return label;
}

TRukCheckBox& TInstallerPage::AddCheckBox(const TRukRect& bounds, std::u16string_view name,
                                          std::function<void()> onClick) {
  TRukCheckBox& box = AddControl<TRukCheckBox>(bounds, name);
  // The callback is moved into the handler; an empty callback leaves OnClick untouched.
  if (onClick) box.OnClick = [onClick = std::move(onClick)](TRukControl&) { onClick(); };
  return box;
}

TRukRadioBox& TInstallerPage::AddRadioButton(const TRukRect& bounds, std::u16string_view name,
                                             std::function<void()> onClick) {
  TRukRadioBox& box = AddControl<TRukRadioBox>(bounds, name);
  if (onClick) box.OnClick = [onClick = std::move(onClick)](TRukControl&) { onClick(); };
  return box;
}

std::u16string TInstallerPage::GetString(std::u16string_view key) const {
  // The section is the page's name and the key is as given, such as "Title".
  return Installer().Resources().GetString(Name(), key);
}

void TInstallerPage::PaintBackground(HDC dc) {
  TRukRect client = ClientRect();
  // The whole client area gets the page colour, so a page takes the current mode's background at
  // each paint.
  rukFillRect(dc, RECT{client.Left, client.Top, client.Right, client.Bottom}, InstallerPalette().PageBackground);
}
