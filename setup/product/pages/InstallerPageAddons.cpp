/*
 * A setup page that offers three add-ons as check boxes and shows their provider, terms and
 * picture, all taken from "addons.ini" in the resources. The constructor loads that description
 * before the picture it names. Prepare and every click on a box write all three boxes to the
 * settings, where the add-on actions read them. IsRequired shows the page only when add-ons are
 * available for the run's options and language.
 */
#include "setup/product/pages/InstallerPageAddons.h"

#include "Ruk/Base/Format.h"
#include "Ruk/Base/StringList.h"
#include "Ruk/UI/Win/Controls/FormattedLabel.h"
#include "Ruk/UI/Win/Controls/Image.h"
#include "Ruk/UI/Win/Controls/Label.h"
#include "setup/core/Installer.h"
#include "setup/product/VexalRunRules.h"

namespace {
constexpr char16_t kDescriptionFile[] = u"addons.ini";
constexpr int kPictureRightInset = 10;
}  // namespace

// picture_ reads description_, which works only if description_ is declared first, since members
// are initialized in declaration order.
TInstallerPageAddons::TInstallerPageAddons()
    : TInstallerPage(u"TInstallerPageAddons"),
      description_(Installer().Resources().GetStrings(kDescriptionFile)),
      picture_(Installer().Resources().GetImage(description_->Values(u"I0"))) {}

TInstallerPageAddons::~TInstallerPageAddons() = default;

bool TInstallerPageAddons::IsRequired() {
  const TInstaller& installer = Installer();
  return VexalAddonsAvailable(installer.Options(), installer.Resources().LanguageName());
}

void TInstallerPageAddons::CreateControls() {
  // Each click writes all three boxes, so the settings match the screen at any time.
  auto write = [this] { boxes_.Write(Installer().Settings()); };
  AddTitleLabel(PageBounds(40, 30, 300, 40), u"L0").SetWordWrap(true);
  boxes_.Add(AddCheckBox(PageBounds(60, 100, 500, 17), u"CB1", write), u"Common", u"AddonsViewer");
  boxes_.Add(AddCheckBox(PageBounds(60, 120, 500, 17), u"CB2", write), u"Common", u"AddonsExtensions");
  boxes_.Add(AddCheckBox(PageBounds(60, 140, 500, 17), u"CB3", write), u"Common", u"AddonsShortcuts");
  // The two labels are made alike; Localize uses them, so it needs CreateControls to have run
  // first.
  for (auto [label, bounds] : {std::pair{&provider_, PageBounds(40, 280, 500, 20)},
                               std::pair{&terms_, PageBounds(40, 310, 550, 50)}}) {
    *label = &AddControl<TRukFormattedLabel>(bounds, u"");
    (*label)->SetBorders(0);
    (*label)->SetTransparent(true);
  }
  // The picture reaches under the controls at the top right.
  for (TRukControl* control : Children()) control->SetParentBackground(true);
}

// The texts are markup, so the add-on's pages become links.
void TInstallerPageAddons::Localize() {
  TInstallerPage::Localize();
  provider_->SetCaption(rukFormat(GetString(u"L1"), description_->Values(u"L0")));
  terms_->SetCaption(rukFormat(GetString(u"L2"), description_->Values(u"L1"), description_->Values(u"L2")));
}

void TInstallerPageAddons::Prepare() {
  // Writing back at once stores the boxes' state even if the user never clicks one.
  boxes_.Read(Installer().Settings(), true);
  boxes_.Write(Installer().Settings());
}

void TInstallerPageAddons::Paint(HDC dc) {
  TInstallerPage::Paint(dc);
  // Example: a 200-pixel-wide picture at scale 1 on a 600-pixel-wide page is drawn from 390 to
  // 590, at the top edge.
  int width = Scale(picture_->Width()), height = Scale(picture_->Height());
  int right = ClientRect().Width() - Scale(kPictureRightInset);
  RECT target{right - width, 0, right, height};
  picture_->Draw(dc, target);
}
