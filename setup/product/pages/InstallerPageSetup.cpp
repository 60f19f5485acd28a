/*
 * Ties the destination page's controls to the installer. Each handler changes the installer's
 * destination or options and then calls RefreshPage, which sets every control and rebuilds the
 * warnings from the installer. Typing in the path edit and refreshing the page trigger each other,
 * so applyingPathEdit_ stops a refresh caused by typing from rewriting the text being typed.
 * Warnings are owned labels that stack at the bottom of AlignArea.
 */
#include "setup/product/pages/InstallerPageSetup.h"

#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Controls/CheckBox.h"
#include "Ruk/UI/Win/Controls/Edit.h"
#include "Ruk/UI/Win/Controls/ValidationLabel.h"
#include "Ruk/UI/Win/ShellBrowser/FolderBrowser.h"
#include "setup/core/Installer.h"
#include "setup/product/ProductInfoVexal.h"

namespace {
constexpr int kBrowseButtonWidth = 100;
// Pixels, not scaled: the frame inside which the warnings stack.
constexpr int kAlignInsetX = 40;
constexpr int kAlignInsetY = 20;
// Gives each stacked warning a 6-pixel gap above it.
constexpr TRukMargins kWarningMargins{0, 6, 0, 0};

// Drops the trailing delimiter first, so a folder given as "D:\Apps\Vexal\" still yields "Vexal".
std::u16string LastPathComponent(const std::u16string& folder) {
  return rukExtractFileName(rukExcludeTrailingPathDelimiter(folder));
}
}  // namespace

TInstallerPageSetup::TInstallerPageSetup() : TInstallerPage(u"TInstallerPageSetup") {}

TInstallerPageSetup::~TInstallerPageSetup() = default;

void TInstallerPageSetup::CreateControls() {
  AddTitleLabel(PageBounds(40, 30, 540, 20), u"LB1");
  pathEdit_ = &AddControl<TRukEdit>(PageBounds(60, 70, 540, 21), u"PathEdit");
  pathEdit_->SetButtonWidth(kBrowseButtonWidth);
  pathEdit_->SetButtonCaption(GetString(u"Browse"));
  pathEdit_->OnChange = [this](TRukEdit&) { PathEditChanged(); };
  pathEdit_->OnButtonClick = [this](TRukEdit&) { Browse(); };
  update_ = &AddCheckBox(PageBounds(60, 100, 540, 17), u"CB1", [this] { UpdateChoiceClicked(); });
  backup_ = &AddCheckBox(PageBounds(60, 120, 540, 17), u"CB4", [this] { UpdateChoiceClicked(); });
  AddTitleLabel(PageBounds(40, 150, 540, 20), u"LB2");
  portable_ = &AddRadioButton(PageBounds(60, 190, 540, 16), u"CB3", [this] { ModeClicked(); });
  // Before the hint, whose box reaches into it: later windows lie below.
  normal_ = &AddRadioButton(PageBounds(60, 248, 540, 16), u"CB2", [this] { ModeClicked(); });
  AddHintLabel(PageBounds(79, 212, 500, 48), u"CB3Hint");
}

TRukRect TInstallerPageSetup::AlignArea() const {
  TRukRect area = ClientRect();
  // For a client rect of 0,0,600,400 this gives 40,20,560,380.
  return {area.Left + kAlignInsetX, area.Top + kAlignInsetY, area.Right - kAlignInsetX, area.Bottom - kAlignInsetY};
}

// Clearing the path edit empties the destination through PathEditChanged, which keeps Next
// disabled.
bool TInstallerPageSetup::CanGoNext() const { return !Installer().DestPath().empty(); }

void TInstallerPageSetup::RefreshPage() {
  TInstaller& installer = Installer();
  NotifyStateChanged();
  // While the edit's own change is being applied, its text is left as typed.
  if (!applyingPathEdit_) pathEdit_->SetText(installer.DestPath());

  bool updating = installer.HasOption(TInstallerOption::Update);
  update_->SetChecked(updating);
  // The update box shows only when the found product can be updated. The backup box matters only
  // while updating.
  update_->SetVisible(installer.ProductInfo().CanUpdate());
  backup_->SetChecked(!installer.HasOption(TInstallerOption::NoBackup));
  backup_->SetVisible(updating);

  bool portable = PortableChoice();
  portable_->SetChecked(portable);
  normal_->SetChecked(!portable);
  // While updating, the mode cannot be picked; PortableChoice takes it from the installation being
  // updated.
  portable_->SetEnabled(!updating);
  normal_->SetEnabled(!updating);

  RefreshWarnings();
}

// An update keeps the mode of the installation it updates.
bool TInstallerPageSetup::PortableChoice() const {
  TInstaller& installer = Installer();
  bool portable = installer.HasOption(TInstallerOption::Update) ? installer.ProductInfo().IsPortable()
                                                                  : installer.HasOption(TInstallerOption::Portable);
  // A destination in Program Files always shows Normal, even when the portable option is set.
  return portable && !installer.IsDestInProgramFiles();
}

// A new normal installation beside an existing one does not take over its
// settings; an installation in the destination that is not updated is
// installed over.
bool TInstallerPageSetup::ShowsInstalledElsewhereWarning() const {
  TInstaller& installer = Installer();
  if (installer.HasOption(TInstallerOption::Update)) return false;
  if (installer.ProductInfo().GetInstalledVersion() >= 1) return true;
  std::u16string folder;
  // Here the folder is only an out-parameter; only the result of the search is used.
  return !installer.HasOption(TInstallerOption::Portable) && TProductInfoVexal::FindInstallation(folder);
}

void TInstallerPageSetup::RefreshWarnings() {
  // The vector owns the labels, so clearing it frees the previous warnings before new ones are
  // added.
  warnings_.clear();
  if (Installer().HasOption(TInstallerOption::Update)) AddWarning(u"W1");
  if (ShowsInstalledElsewhereWarning()) AddWarning(u"W3");
  Realign();
}

void TInstallerPageSetup::AddWarning(std::u16string_view key) {
  auto label = std::make_unique<TRukValidationLabel>();
  TRukFontSpec font = label->Font();
  font.Bold = true;
  label->SetFont(font);
  label->SetIcon(TRukValidationIcon::Warning);
  label->SetAutoSize(true);
  label->SetCaption(GetString(key));
  label->SetParent(this);
  label->SetBounds(0, 0, 0, 17);
  label->SetAlign(TRukAlign::Bottom, kWarningMargins);
  warnings_.push_back(std::move(label));
}

void TInstallerPageSetup::PathEditChanged() {
  // Held for the whole change so that RefreshPage does not call SetText on the edit being typed
  // into.
  applyingPathEdit_ = true;
  std::u16string text = pathEdit_->Text();
  // Text equal to the destination, as when RefreshPage itself has just set it, changes nothing.
  if (text != Installer().DestPath()) {
    Installer().SetDestPath(text);
    RefreshPage();
  }
  applyingPathEdit_ = false;
}

void TInstallerPageSetup::Browse() {
  std::u16string folder = Installer().DestPath();
  // Cancelling the folder browser leaves the destination as it was.
  if (TRukShellFolderBrowser::Execute(folder, Handle())) ApplyBrowsedFolder(folder);
}

// A folder already named like the product is taken as it is, so that the
// name is not appended twice.
void TInstallerPageSetup::ApplyBrowsedFolder(const std::u16string& folder) {
  std::u16string chosen = rukIncludeTrailingPathDelimiter(folder);
  std::u16string name = Installer().ProductInfo().GetName();
  std::u16string destination =
      rukSameText(LastPathComponent(chosen), name) ? chosen : rukIncludeTrailingPathDelimiter(chosen + name);
  // Choosing the current destination again skips the refresh.
  if (destination == Installer().DestPath()) return;
  Installer().SetDestPath(destination);
  RefreshPage();
}

// Updating again follows the installation's own mode, as choosing its folder
// does; a mode picked while not updating would otherwise convert it.
void TInstallerPageSetup::UpdateChoiceClicked() {
  TInstaller& installer = Installer();
  installer.SetOption(TInstallerOption::NoBackup, !backup_->Checked());
  installer.SetOption(TInstallerOption::Update, update_->Checked());
  // Turning the update off keeps the portable option that was last set.
  if (installer.HasOption(TInstallerOption::Update))
    installer.SetOption(TInstallerOption::Portable, installer.ProductInfo().IsPortable());
  RefreshPage();
}

void TInstallerPageSetup::ModeClicked() {
  TInstaller& installer = Installer();
  const TInstallerProductInfo& info = installer.ProductInfo();
  // Switching to portable moves a Program Files destination to the default portable path.
  // Switching back to normal undoes only that exact default, so a path the user chose is kept.
  if (portable_->Checked() && installer.IsDestInProgramFiles()) installer.SetDestPath(info.GetDefaultPortablePath());
  if (normal_->Checked() && rukSameText(installer.DestPath(), info.GetDefaultPortablePath()))
    installer.SetDestPath(info.GetDefaultPath());
  // Set after the path has changed, so the refresh shows the mode against the new destination.
  installer.SetOption(TInstallerOption::Portable, portable_->Checked());
  RefreshPage();
}
