// The page base: names and texts from the language, navigation over the
// page list, and the full-screen page's picture.
#include <gtest/gtest.h>

#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/Controls/CheckBox.h"
#include "Ruk/UI/Win/Controls/Label.h"
#include "Ruk/UI/Win/Form.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/core/Resources.h"
#include "setup/ui/pages/InstallerPageFullScreen.h"
#include "setup/ui/pages/InstallerPageList.h"
#include "tests/ui/ControlPixels.h"
#include "tests/wizard/WizardRun.h"

namespace {
// Adds three controls so the test can see which captions the language replaces: one under a
// language key, one with no name, and one nested under another control.
class TInstallerPageSample : public TInstallerPage {
 public:
  TInstallerPageSample() : TInstallerPage(u"TInstallerPageSample") {}
  TRukCheckBox* named = nullptr;
  TRukLabel* unnamed = nullptr;
  TRukLabel* nested = nullptr;

 protected:
  void CreateControls() override {
    // The name "CB2" is also the key in the [PageSample] section, so the language replaces this
    // caption.
    named = &AddCheckBox(PageBounds(10, 10, 100, 17), u"CB2", nullptr);
    // With an empty name there is no key to look up, so the caption set on the next line is
    // expected to survive localization.
    unnamed = &AddLabel(PageBounds(10, 40, 100, 17), u"", false);
    unnamed->SetCaption(u"set by the page");
    // A label owned by the page but placed on a control of its own.
    nested = &named->Make<TRukLabel>();
    // "L9" is looked up even though the label's parent is the checkbox rather than the page.
    nested->SetName(u"L9");
  }
};

class TInstallerPageShort : public TInstallerPage {
 public:
  // The class name is exactly the "TInstaller" prefix, so the test expects the page name to be
  // empty.
  TInstallerPageShort() : TInstallerPage(u"TInstaller") {}
};

class TInstallerPageWide : public TInstallerPageFullScreen {
 public:
  TInstallerPageWide() : TInstallerPageFullScreen(u"TInstallerPageWide") {}
  using TInstallerPageFullScreen::CaptionLabel;
  using TInstallerPageFullScreen::TextLabel;
};

// A page whose answers the test sets.
struct TStep : TInstallerCustomPage {
  // IsAvailable, CanGoBack and CanGoNext return these fields, so each navigation case can be set
  // by hand.
  TStep() : TInstallerCustomPage(u"TInstallerStep") {}
  bool available = true, back = true, next = true;
  bool IsAvailable() const override { return available; }
  bool CanGoBack() const override { return back; }
  bool CanGoNext() const override { return next; }
};

// Sections are named by the page name and keys by component name; Title and Description are
// page-level keys, and [PageWide] feeds the full-screen page's two labels.
const char kSampleTexts[] =
    "[PageSample]\r\nTitle=Sample title\r\nDescription=About the sample\r\nCB2=Checked text\r\nL9=Nested text\r\n"
    "[PageWide]\r\nL1=Welcome\r\nL2=Some words\r\n";

class PageBase : public ::testing::Test {
 protected:
  void SetUp() override { TRukApplication::Instance().Initialize(); }
  // Clears the dark-mode override so later tests see the system mode again.
  void TearDown() override { TRukApplication::Instance().SetDarkModeOverride(std::nullopt); }
};
}  // namespace

TEST_F(PageBase, NamedAfterItsClassAndLocalizedByComponentName) {
  TWizardRun run({.extraLanguage = kSampleTexts});
  TInstallerPageList pages;
  auto& page = static_cast<TInstallerPageSample&>(pages.Add(&CreateInstallerPage<TInstallerPageSample>));
  // The expected name is the class name without its "TInstaller" prefix: TInstallerPageSample
  // gives PageSample.
  EXPECT_EQ(page.Name(), u"PageSample");
  EXPECT_FALSE(page.Visible());
  EXPECT_EQ(page.Parent(), nullptr);
  EXPECT_EQ(page.Owner(), nullptr);
  EXPECT_EQ(page.Title(), u"Sample title");
  EXPECT_EQ(page.Description(), u"About the sample");
  EXPECT_EQ(page.named->Caption(), u"Checked text");
  EXPECT_EQ(page.nested->Caption(), u"Nested text");
  EXPECT_EQ(page.unnamed->Caption(), u"set by the page");
  EXPECT_EQ(page.named->Owner(), &page);
  EXPECT_EQ(page.named->Parent(), &page);

  EXPECT_EQ(pages.Add(&CreateInstallerPage<TInstallerPageShort>).Name(), u"");
}

TEST_F(PageBase, NavigationSkipsUnavailablePages) {
  TWizardRun run({});
  TInstallerPageList pages;
  TStep* step[4];
  for (auto*& s : step) s = &static_cast<TStep&>(pages.Add(&CreateInstallerPage<TStep>));
  step[1]->available = false;

  // With step 1 unavailable, going forward from 0 skips to 2, and going back from 2 returns to 0.
  EXPECT_EQ(pages.NextPage(step[0]), step[2]);
  EXPECT_EQ(pages.PreviousPage(step[2]), step[0]);
  EXPECT_EQ(pages.PreviousPage(step[0]), nullptr);
  EXPECT_TRUE(pages.CanGoNext(step[0]));
  EXPECT_FALSE(pages.CanGoBack(step[0]));

  // The last page counts even when unavailable; nothing follows it.
  step[3]->available = false;
  // LastPage is positional, so step 3 is returned while it is unavailable; NextPage from step 2
  // then finds nothing to go to.
  EXPECT_EQ(pages.LastPage(), step[3]);
  EXPECT_EQ(pages.NextPage(step[2]), nullptr);
  EXPECT_FALSE(pages.CanGoNext(step[2]));

  // The page's own answer holds even with a page to go to.
  step[0]->next = false;
  step[2]->back = false;
  EXPECT_FALSE(pages.CanGoNext(step[0]));
  EXPECT_FALSE(pages.CanGoBack(step[2]));

  // A null page can't go forward and has no next page.
  EXPECT_FALSE(pages.CanGoNext(nullptr));
  EXPECT_EQ(pages.NextPage(nullptr), nullptr);
  EXPECT_EQ(pages.IndexOf(step[2]), 2);
  EXPECT_EQ(TInstallerPageList().LastPage(), nullptr);
}

// The picture follows the mode the page was created in, not later switches.
TEST_F(PageBase, FullScreenPageDrawsTheWizardPictureOfItsMode) {
  TWizardRun run({.extraLanguage = kSampleTexts});
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    // Sets the mode before the page is created, since the picture is expected to come from this
    // mode.
    TRukApplication::Instance().SetDarkModeOverride(dark);
    TRukForm form;
    TInstallerPageList pages;
    auto& page = static_cast<TInstallerPageWide&>(pages.Add(&CreateInstallerPage<TInstallerPageWide>));
    EXPECT_TRUE(page.IsFullScreen());
    EXPECT_EQ(page.CaptionLabel().Caption(), u"Welcome");
    EXPECT_EQ(page.TextLabel().Caption(), u"Some words");
    EXPECT_EQ(page.CaptionLabel().DesignBounds(), PageBounds(210, 22, 400, 50));
    EXPECT_EQ(page.TextLabel().DesignBounds(), PageBounds(210, 61, 400, 240));
    EXPECT_EQ(page.CaptionLabel().Font().Size, 11);
    EXPECT_TRUE(page.TextLabel().WordWrap());

    // At 96 DPI one design pixel is one screen pixel, so the fixed coordinates below hit known
    // spots.
    ASSERT_EQ(form.CurrentDpi(), 96);  // so that the picture is drawn 1:1
    form.Handle();
    page.SetParent(&form);
    page.SetBounds(0, 0, 640, 436);
    // Flips the mode after creation: the picture should keep the old mode while the background
    // takes the new one.
    TRukApplication::Instance().SetDarkModeOverride(!dark);
    TControlPixels pixels(page);
    // Column 5 lies inside the picture; column 187 is its last column and 188 the first background
    // column, while row 435 is the last of the 436-row page.
    EXPECT_EQ(pixels.At(5, 5), dark ? kWizardDark : kWizardLight);
    // Stretched by a row to meet the footer: within a shade of the picture.
    EXPECT_LE(ColorDistance(pixels.At(187, 435), dark ? kWizardDark : kWizardLight), 2) << "down to the footer";
    EXPECT_EQ(pixels.At(188, 5), dark ? RGB(255, 255, 255) : RGB(38, 38, 38))
        << "the page background follows the palette of now";
    page.SetParent(nullptr);
  }
}

TEST_F(PageBase, AMissingWizardPictureFailsThePage) {
  TWizardRun run({.withPictures = false});
  TInstallerPageList pages;
  // Without pictures, creating the full-screen page throws, and the failed Add leaves the list
  // empty.
  EXPECT_THROW(pages.Add(&CreateInstallerPage<TInstallerPageWide>), EInstallerInstallError);
  EXPECT_EQ(pages.Count(), 0);
}
