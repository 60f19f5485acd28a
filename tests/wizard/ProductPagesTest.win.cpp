// The player's pages driven through their real controls over a real run:
// the destination page against installations on disk, the add-ons,
// integration and uninstall pages against the run's settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Ruk/Base/Win/Handles.h"
#include "Ruk/UI/Win/Controls/CheckBox.h"
#include "Ruk/UI/Win/Controls/Edit.h"
#include "Ruk/UI/Win/Controls/FormattedLabel.h"
#include "Ruk/UI/Win/Controls/ValidationLabel.h"
#include "Ruk/UI/Win/ShellBrowser/FolderBrowser.h"
#include "setup/product/pages/InstallerPageAddons.h"
#include "setup/product/pages/InstallerPageIntegration.h"
#include "setup/product/pages/InstallerPageSetup.h"
#include "setup/product/pages/InstallerPageUninstallParams.h"
#include "tests/support/FolderBrowserDriver.h"
#include "tests/ui/ControlPixels.h"
#include "tests/wizard/ProductPageRun.h"

namespace {

// What the destination page shows.
struct TSetupView {
  // Compared through the defaulted equality; modeEnabled is read from the portable radio, which
  // ViewOf requires to agree with the normal one.
  bool updateVisible, updateChecked, backupVisible, portable, modeEnabled;
  std::vector<std::u16string> warnings;  // bottom first
  friend bool operator==(const TSetupView&, const TSetupView&) = default;
};

// Prints each flag as 0 or 1, so a failed comparison shows both views in full.
std::ostream& operator<<(std::ostream& out, const TSetupView& v) {
  out << "update " << v.updateVisible << v.updateChecked << " backup " << v.backupVisible << " portable "
      << v.portable << " mode enabled " << v.modeEnabled << " warnings";
  for (const auto& w : v.warnings) out << " [" << rukToUtf8(w) << "]";
  return out;
}

// Reads the page through its named controls; since the two mode radios must differ in check state
// and agree in enabled state, only the portable one goes into the view.
TSetupView ViewOf(TInstallerPageSetup& page) {
  auto& update = PageControl<TRukCheckBox>(page, u"CB1");
  auto& portable = PageControl<TRukRadioBox>(page, u"CB3");
  auto& normal = PageControl<TRukRadioBox>(page, u"CB2");
  EXPECT_NE(portable.Checked(), normal.Checked());
  EXPECT_EQ(portable.Enabled(), normal.Enabled());
  TSetupView view{update.Visible(), update.Checked(), PageControl<TRukCheckBox>(page, u"CB4").Visible(),
                  portable.Checked(), portable.Enabled(), {}};
  std::vector<TRukValidationLabel*> labels;
  for (TRukControl* child : page.Children())
    if (auto* label = dynamic_cast<TRukValidationLabel*>(child)) labels.push_back(label);
  // Sorted by top edge, lowest label first, so the warnings list reads bottom up.
  std::ranges::sort(labels, std::greater{}, [](TRukValidationLabel* l) { return l->BoundsRect().Top; });
  // Stacked from the bottom inside a frame of 40 by 20 pixels, each as tall as its text.
  TRukRect client = page.ClientRect();
  // Walks up from 20 pixels above the client bottom: each label must end a 6-pixel gap above the
  // top of the one below, e.g. a client bottom of 400 gives 380, and a first label from 350 to 380
  // makes the next bottom 344 if Scale(6) is 6.
  int bottom = client.Bottom - 20;
  for (TRukValidationLabel* label : labels) {
    view.warnings.push_back(label->Caption());
    TRukRect r = label->BoundsRect();
    EXPECT_EQ(r.Left, 40);
    EXPECT_EQ(r.Right, client.Right - 40);
    EXPECT_EQ(r.Bottom, bottom);
    EXPECT_GE(r.Height(), label->NeededHeight());
    bottom = r.Top - page.Scale(6);
  }
  return view;
}

// Pumps after setting the text so the page has reacted to the change before the test reads the
// installer.
void Type(TInstallerPageSetup& page, const std::u16string& text) {
  PageControl<TRukEdit>(page, u"PathEdit").SetText(text);
  PumpMessages();
}

bool Has(TInstallerOption option) { return TInstaller::Current()->HasOption(option); }

// The product's folder under the resources' Program Files path, ending in a delimiter.
std::u16string ProgramFilesFolder() { return TInstaller::Current()->Resources().ProgramFilesPath() + kPageTestProduct + u"\\"; }

// One page serves all cases: each types a new folder, the destination gains the trailing delimiter
// the edit lacks, the view must follow the settings file found there, and Next stays allowed.
TEST(ProductSetupPage, ShowsTheInstallationInTheTypedFolder) {
  TProductPageRun run;
  auto& page = run.Show<TInstallerPageSetup>(TVexalPage::Setup);
  struct Case {
    const char* what;
    int version;  // 0: no settings file
    bool portable;
    TSetupView view;
  };
  // 5400 equals the test product's ProductVersionId and is the case treated as not updatable,
  // while 4500 and 5399 lie below it.
  const Case cases[] = {
      {"updatable normal", 4500, false, {true, true, true, false, false, {u"Updating"}}},
      {"updatable portable", 5399, true, {true, true, true, true, false, {u"Updating"}}},
      // The mode of the last update stays chosen once the folder changes.
      {"too new to update", 5400, false, {false, false, false, true, true, {u"Installed elsewhere"}}},
      // Nothing here, and a portable copy cares for no other installation.
      {"nothing installed", 0, false, {false, false, false, true, true, {}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each installation gets its own numbered subfolder, so no settings file from an earlier case
    // sits in a later case's folder; the empty case uses the test folder itself.
    std::u16string folder = c.version ? run.Installation(rukIntToStr(n++), c.version, c.portable) : run.folder.Path;
    // Typed without the trailing delimiter: the edit keeps what was typed.
    std::u16string typed = folder.substr(0, folder.size() - 1);
    Type(page, typed);
    EXPECT_EQ(run.installer->DestPath(), folder) << c.what;
    EXPECT_EQ(PageControl<TRukEdit>(page, u"PathEdit").Text(), typed) << c.what;
    EXPECT_EQ(ViewOf(page), c.view) << c.what;
    EXPECT_TRUE(page.CanGoNext()) << c.what;
  }
}

// A window of the player's class in this process: a running player, so an
// installation is found elsewhere (in this test program's folder).
class TRunningPlayer {
 public:
  // Registers a class under the player's window class name and creates one window of it without
  // WS_VISIBLE, so it is never shown.
  TRunningPlayer() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TVexalMainForm";
    RegisterClassW(&wc);
    window_ = CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                              nullptr);
  }
  // The window is destroyed first, since a class that still has windows cannot be unregistered.
  ~TRunningPlayer() {
    DestroyWindow(window_);
    UnregisterClassW(L"TVexalMainForm", GetModuleHandleW(nullptr));
  }

 private:
  HWND window_;
};

// The player is declared before the run, so it outlives the run; picking portable then clears the
// warning about the other installation.
TEST(ProductSetupPage, WarnsOfAnInstallationElsewhereOnlyForANormalOne) {
  TRunningPlayer player;
  TProductPageRun run;
  auto& page = run.Show<TInstallerPageSetup>(TVexalPage::Setup);
  Type(page, run.folder.Path + u"New");
  EXPECT_EQ(ViewOf(page), (TSetupView{false, false, false, false, true, {u"Installed elsewhere"}}));
  PageControl<TRukRadioBox>(page, u"CB3").PerformClick();
  EXPECT_EQ(ViewOf(page), (TSetupView{false, false, false, true, true, {}}));
}

// An empty edit clears the destination instead of keeping the previous one, and Next is refused.
TEST(ProductSetupPage, AnEmptyFolderKeepsNextDisabled) {
  TProductPageRun run;
  auto& page = run.Show<TInstallerPageSetup>(TVexalPage::Setup);
  Type(page, u"");
  EXPECT_EQ(run.installer->DestPath(), u"");
  EXPECT_FALSE(page.CanGoNext());
}

// Starts from a portable installation of version 4500 in the folder old, which turns on both
// Update and Portable.
TEST(ProductSetupPage, LeavingAnUpdateFreesTheModeAndWarnsOfTheInstallation) {
  TProductPageRun run;
  auto& page = run.Show<TInstallerPageSetup>(TVexalPage::Setup);
  Type(page, run.Installation(u"old", 4500, true));
  ASSERT_TRUE(Has(TInstallerOption::Update));
  ASSERT_TRUE(Has(TInstallerOption::Portable));

  // Clicking CB4 sets NoBackup; unchecking the update afterwards hides the backup box and enables
  // the mode radios.
  PageControl<TRukCheckBox>(page, u"CB4").PerformClick();
  EXPECT_TRUE(Has(TInstallerOption::NoBackup));
  PageControl<TRukCheckBox>(page, u"CB1").PerformClick();
  EXPECT_FALSE(Has(TInstallerOption::Update));
  EXPECT_EQ(ViewOf(page), (TSetupView{true, false, false, true, true, {u"Installed elsewhere"}}));

  // Normal mode picked meanwhile does not outlive a return to the update:
  // the update keeps the portable installation portable.
  PageControl<TRukRadioBox>(page, u"CB2").PerformClick();
  EXPECT_FALSE(Has(TInstallerOption::Portable));
  PageControl<TRukCheckBox>(page, u"CB1").PerformClick();
  EXPECT_TRUE(Has(TInstallerOption::Update));
  EXPECT_TRUE(Has(TInstallerOption::Portable));
  // Back on the update, the mode radios are disabled again and the backup box returns.
  EXPECT_EQ(ViewOf(page), (TSetupView{true, true, true, true, false, {u"Updating"}}));
}

// Choosing portable while the default Program Files folder is typed moves the destination to the
// default portable folder, and choosing normal moves it back to the default folder.
TEST(ProductSetupPage, PortableModeLeavesProgramFilesAndNormalModeReturns) {
  TProductPageRun run;
  auto& page = run.Show<TInstallerPageSetup>(TVexalPage::Setup);
  const TInstallerProductInfo& info = run.installer->ProductInfo();
  Type(page, ProgramFilesFolder());

  PageControl<TRukRadioBox>(page, u"CB3").PerformClick();
  EXPECT_EQ(run.installer->DestPath(), info.GetDefaultPortablePath());
  EXPECT_TRUE(Has(TInstallerOption::Portable));
  EXPECT_EQ(PageControl<TRukEdit>(page, u"PathEdit").Text(), info.GetDefaultPortablePath());
  EXPECT_TRUE(PageControl<TRukRadioBox>(page, u"CB3").Checked());

  PageControl<TRukRadioBox>(page, u"CB2").PerformClick();
  EXPECT_EQ(run.installer->DestPath(), info.GetDefaultPath());
  EXPECT_FALSE(Has(TInstallerOption::Portable));

  // Elsewhere the mode changes and the folder stays.
  Type(page, run.folder.Path);
  PageControl<TRukRadioBox>(page, u"CB3").PerformClick();
  EXPECT_EQ(run.installer->DestPath(), run.folder.Path);
  EXPECT_TRUE(Has(TInstallerOption::Portable));
  // A portable copy in a plain folder raises no warning.
  EXPECT_EQ(ViewOf(page).warnings, std::vector<std::u16string>{});
}

// The COM scope is held for the whole test because the page opens the shell folder browser.
TEST(ProductSetupPage, BrowsingAppendsTheProductNameOnlyOnce) {
  TRukCoInitializeScope com;
  TProductPageRun run;
  auto& page = run.Show<TInstallerPageSetup>(TVexalPage::Setup);
  const std::u16string base = run.folder.Path;
  const std::u16string named = base + kPageTestProduct + u"\\";
  struct Case {
    std::u16string chosen, destination;
  };
  // The product name is appended to a chosen folder unless the folder already ends in it; the
  // third case shows that this match ignores case, and there only a delimiter is added.
  const Case cases[] = {
      {base + u"Other", base + u"Other\\" + kPageTestProduct + u"\\"},
      {named, named},
      {base + u"vexal PAGE test", base + u"vexal PAGE test\\"},
  };
  for (const Case& c : cases) {
    // Registered before the click that opens the modal dialog, so the handler types the chosen
    // path and presses OK from inside the dialog's loop.
    WhenShown([&](TRukShellFolderBrowserDialog& dialog) {
      SetWindowTextW(dialog.PathEdit()->InnerHandle(), rukW(c.chosen));
      dialog.OkButton().PerformClick();
    });
    // ClickButton returns once the dialog has closed, so the destination can be checked right
    // after.
    PageControl<TRukEdit>(page, u"PathEdit").ClickButton();
    StopWatchdog();
    EXPECT_EQ(run.installer->DestPath(), c.destination) << rukToUtf8(c.chosen);
    EXPECT_EQ(PageControl<TRukEdit>(page, u"PathEdit").Text(), c.destination);
  }
}

// The pages are added but never shown: only the list's Next and Back choices are tested, with the
// destination and Portable set directly on the installer.
TEST(ProductIntegrationPage, SkippedByBackAndNextInPortableAndUpdateRuns) {
  TProductPageRun run;
  TInstallerPageList& pages = *run.pages;
  TInstallerCustomPage& setup = pages.Add(VexalPageClass(TVexalPage::Setup));
  TInstallerCustomPage& integration = pages.Add(VexalPageClass(TVexalPage::Integration));
  TInstallerCustomPage& ready = pages.Add(VexalPageClass(TVexalPage::ReadyToInstall));
  struct Case {
    int version;  // 0: nothing installed
    bool choosePortable, shown;
  };
  // Only a fresh normal install shows integration; choosing portable, or an installation of
  // version 4500 found in the folder, skips it in both directions.
  const Case cases[] = {{0, false, true}, {0, true, false}, {4500, false, false}};
  int n = 0;
  for (const Case& c : cases) {
    // Fresh folders are numbered too, so no case reuses another case's folder.
    run.installer->SetDestPath(c.version ? run.Installation(rukIntToStr(n++), c.version, false)
                                         : run.folder.Path + u"fresh" + rukIntToStr(n++) + u"\\");
    run.installer->SetOption(TInstallerOption::Portable, c.choosePortable);
    EXPECT_EQ(pages.NextPage(&setup), c.shown ? &integration : &ready) << n;
    EXPECT_EQ(pages.PreviousPage(&ready), c.shown ? &integration : &setup) << n;
  }
}

// Settings start with only ShortcutDesktop=0, as if copied from an earlier installation.
TEST(ProductIntegrationPage, ShowsTheSettingsWithoutWritingThemAndAClickWritesAll) {
  TProductPageRun run;
  auto& page = run.Show<TInstallerPageIntegration>(TVexalPage::Integration);
  TRukIniFile& settings = run.installer->Settings();
  const char16_t* keys[] = {u"ShortcutDesktop", u"ShortcutStartMenu", u"AssociateWithFiles", u"IntegrateToWindows",
                            u"RegisterContextMenu"};
  const char16_t* boxes[] = {u"CB1", u"CB2", u"CB3", u"CB4", u"CB5"};

  // Copied from an earlier installation: shown as they are, others default.
  run.installer->SetDestPath(run.folder.Path + u"fresh\\");
  settings.WriteSectionText(u"Integration", u"ShortcutDesktop=0\r\n");
  // For a normal run, Prepare checks the boxes whose keys are missing, and for a portable run it
  // leaves them unchecked; the section text stays exactly as written, so Prepare writes nothing.
  for (bool portable : {false, true}) {
    run.installer->SetOption(TInstallerOption::Portable, portable);
    page.Prepare();
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(PageControl<TRukCheckBox>(page, boxes[i]).Checked(), i == 0 ? false : !portable) << i;
    EXPECT_EQ(settings.ReadSectionText(u"Integration"), u"ShortcutDesktop=0\r\n");
  }

  run.installer->SetOption(TInstallerOption::Portable, false);
  page.Prepare();
  // One click on CB5 unchecks it and writes all five keys: each ReadBool default equals its
  // expected value, so ValueExists shows that every key was really written and not just defaulted.
  PageControl<TRukCheckBox>(page, u"CB5").PerformClick();
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(settings.ReadBool(u"Integration", keys[i], i != 0 && i != 4), i != 0 && i != 4) << i;
  for (const char16_t* key : keys) EXPECT_TRUE(settings.ValueExists(u"Integration", key)) << rukToUtf8(key);
}

// With no settings both boxes start unchecked and nothing is written; after RemoveContent is set,
// Prepare shows it in CB2, and a click on CB1 writes RemoveBackups and leaves RemoveContent set.
TEST(ProductUninstallPage, ReadsAndWritesWhatIsRemoved) {
  TProductPageRun run;
  auto& page = run.Show<TInstallerPageUninstallParams>(TVexalPage::UninstallParams);
  TRukIniFile& settings = run.installer->Settings();
  EXPECT_FALSE(PageControl<TRukCheckBox>(page, u"CB1").Checked());
  EXPECT_FALSE(PageControl<TRukCheckBox>(page, u"CB2").Checked());
  EXPECT_FALSE(settings.ValueExists(u"Common", u"RemoveBackups"));

  settings.WriteBool(u"Common", u"RemoveContent", true);
  page.Prepare();
  EXPECT_TRUE(PageControl<TRukCheckBox>(page, u"CB2").Checked());
  PageControl<TRukCheckBox>(page, u"CB1").PerformClick();
  EXPECT_TRUE(settings.ReadBool(u"Common", u"RemoveBackups", false));
  EXPECT_TRUE(settings.ReadBool(u"Common", u"RemoveContent", false));
  // The caption comes from the test language's [PageUninstallParams] section.
  EXPECT_EQ(PageControl<TRukCheckBox>(page, u"CB1").Caption(), u"Backups");
}

// An empty switch string makes an interactive run in the default folder; /AUTO, with or without
// /SILENT, withholds the page even in Russian.
TEST(ProductAddonsPage, OfferedOnlyToRussianSpeakersOfAnInteractiveRun) {
  struct Case {
    const char16_t* switches;
    const char16_t* language;
    bool offered;
  };
  const Case cases[] = {
      {u"", u"RUSSIAN.lng", true},
      {u"", u"English.lng", false},
      {u"/AUTO", u"RUSSIAN.lng", false},
      {u"/AUTO /SILENT", u"RUSSIAN.lng", false},
  };
  for (const Case& c : cases) {
    TProductPageRun run(c.switches, c.language);
    std::vector<TInstallerPageClass> classes;
    // The expected order is Welcome, License and Setup, then Addons only when offered, then
    // Integration and ReadyToInstall.
    run.installer->ProductInfo().PopulatePages([&](TInstallerPageClass page) { classes.push_back(page); });
    EXPECT_EQ(TInstallerPageAddons::IsRequired(), c.offered) << rukToUtf8(c.switches) << rukToUtf8(c.language);
    std::vector<TVexalPage> kinds{TVexalPage::Welcome, TVexalPage::License, TVexalPage::Setup};
    if (c.offered) kinds.push_back(TVexalPage::Addons);
    kinds.insert(kinds.end(), {TVexalPage::Integration, TVexalPage::ReadyToInstall});
    std::vector<TInstallerPageClass> expected;
    for (TVexalPage kind : kinds) expected.push_back(VexalPageClass(kind));
    EXPECT_EQ(classes, expected);
  }
}

TEST(ProductAddonsPage, ShowsThePartnerTermsAndItsPictureAndWritesTheChoices) {
  TProductPageRun run(u"", u"RUSSIAN.lng");
  TRukIniFile& settings = run.installer->Settings();
  // AddonsExtensions is set false before the page shows; the page keeps it and writes the other
  // two choices as on, in the order the section text shows.
  settings.WriteBool(u"Common", u"AddonsExtensions", false);
  auto& page = run.Show<TInstallerPageAddons>(TVexalPage::Addons);

  EXPECT_TRUE(PageControl<TRukCheckBox>(page, u"CB1").Checked());
  EXPECT_FALSE(PageControl<TRukCheckBox>(page, u"CB2").Checked());
  EXPECT_TRUE(PageControl<TRukCheckBox>(page, u"CB3").Checked());
  EXPECT_EQ(settings.ReadSectionText(u"Common"), u"AddonsExtensions=0\r\nAddonsViewer=1\r\nAddonsShortcuts=1\r\n");
  PageControl<TRukCheckBox>(page, u"CB3").PerformClick();
  EXPECT_FALSE(settings.ReadBool(u"Common", u"AddonsShortcuts", true));

  std::vector<std::u16string> texts;
  for (TRukControl* child : page.Children())
    if (auto* label = dynamic_cast<TRukFormattedLabel*>(child)) texts.push_back(label->Caption());
  EXPECT_EQ(texts, (std::vector<std::u16string>{
                       u"By [B]Partner[/B]",
                       u"[URL=https://terms.example/]Terms[/URL] and [URL=https://privacy.example/]privacy[/URL]"}));

  // The picture's right edge 10 pixels inside the page's, at its top.
  TControlPixels pixels(page);
  // Probes the picture at the scaled 10-pixel inset: its top-right and bottom-left pixels must
  // have the picture's colour, and the pixels just right of it and just below it must not.
  int right = pixels.Width() - page.Scale(10);
  EXPECT_EQ(pixels.At(right - 1, 0), kAddonsPictureColor);
  EXPECT_EQ(pixels.At(right - page.Scale(kAddonsPictureWidth), page.Scale(kAddonsPictureHeight) - 1), kAddonsPictureColor);
  EXPECT_NE(pixels.At(right, 0), kAddonsPictureColor);
  EXPECT_NE(pixels.At(right - 1, page.Scale(kAddonsPictureHeight)), kAddonsPictureColor);
  // The check box beneath it shows the picture, not a plain fill.
  auto& viewer = PageControl<TRukCheckBox>(page, u"CB1");
  // In the check box's own capture the right edge shows the picture, and a point one pixel left of
  // the picture, moved into the box's coordinates by its left edge, matches the page's top-left
  // background pixel.
  TControlPixels box(viewer);
  EXPECT_EQ(box.At(box.Width() - 1, 2), kAddonsPictureColor);
  EXPECT_EQ(box.At(right - viewer.BoundsRect().Left - page.Scale(kAddonsPictureWidth) - 1, 2), pixels.At(0, 0));
}

}  // namespace
