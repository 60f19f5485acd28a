// The wizard's standard pages over a run with in-memory packages, shown in a
// real window under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "Ruk/UI/Win/Controls/CheckBox.h"
#include "Ruk/UI/Win/Controls/Label.h"
#include "Ruk/UI/Win/Controls/LinkLabel.h"
#include "Ruk/UI/Win/Controls/Memo.h"
#include "Ruk/UI/Win/Controls/ProgressBar.h"
#include "Ruk/UI/Win/Controls/RichViewer.h"
#include "Ruk/UI/Win/MessageDialog.h"
#include "setup/core/actions/InstallerAction.h"
#include "setup/core/portable/SummaryBuilder.h"
#include "setup/ui/pages/InstallerPageFinish.h"
#include "setup/ui/pages/InstallerPageInstall.h"
#include "setup/ui/pages/InstallerPageLicense.h"
#include "setup/ui/pages/InstallerPageReadyToInstall.h"
#include "setup/ui/pages/InstallerPageWelcome.h"
#include "setup/ui/InstallerPalette.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestPaths.h"
#include "tests/wizard/StandardPagesFixture.h"

namespace {
// Returns the first owned component with that name and type, or null when there is none. If an
// earlier match of that name has another type, the cast yields null and the search continues.
template <class TControl>
TControl* FindOwned(TRukComponent& owner, const std::u16string& name) {
  TControl* found = nullptr;
  owner.ForEachOwned([&](TRukComponent& component) {
    if (!found && component.Name() == name) found = dynamic_cast<TControl*>(&component);
  });
  return found;
}

// What the user sees at the control's centre: the topmost window there.
bool OnTopAtItsCentre(TRukControl& control) {
  // The centre is an integer midpoint, so Left 10 and Right 21 give x 15, and it is passed in the
  // parent's client coordinates. The check holds only when the topmost visible child at that point
  // is the control's own window.
  TRukRect r = control.BoundsRect();
  POINT centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  return ChildWindowFromPointEx(control.Parent()->Handle(), centre, CWP_SKIPINVISIBLE) == control.Handle();
}

bool Contains(const std::u16string& text, const std::u16string& part) { return text.find(part) != std::u16string::npos; }

// Records what the message dialog would have shown.
class DialogRecorder {
 public:
  // Records each message's text and flags and answers IDOK as a confirming user would; this->flags
  // names the member, since the lambda's parameter is also called flags.
  DialogRecorder() {
    rukSetMessageDialogHook([this](HWND, const std::u16string& text, const std::u16string&, UINT flags) {
      texts.push_back(text);
      this->flags.push_back(flags);
      return IDOK;
    });
  }
  // Clears the hook so that it cannot write into the vectors of a destroyed recorder.
  ~DialogRecorder() { rukSetMessageDialogHook(nullptr); }
  std::vector<std::u16string> texts;
  std::vector<UINT> flags;
};

TEST(WelcomePage, ShowsTheClosingNoticeInTheWarningColour) {
  TPageTestRun run;
  auto page = run.MakePage<TInstallerPageWelcome>();
  run.Activate(*page);
  EXPECT_TRUE(page->IsFullScreen());
  EXPECT_EQ(FindOwned<TRukLabel>(*page, u"L1")->Caption(), u"Welcome to Vexal");
  // The notice is the label without a name, and FindOwned returns the first such label.
  TRukLabel* notice = FindOwned<TRukLabel>(*page, u"");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Caption(), u"Setup closes Vexal when the installation begins.");
  EXPECT_EQ(notice->FontColor(), InstallerPalette().ErrorText);
  EXPECT_TRUE(OnTopAtItsCentre(*notice)) << "not hidden by the text above it";
}

// The notice's box is fixed and lies under the greeting: the product's
// wordings must fit it in every language.
TEST(WelcomePage, TheProductsTextsFitInEveryLanguage) {
  // Each language file is read from the product's sources and handed to the run under its own
  // name, which is also set as the run's language.
  for (const char* file : {"English.lng", "German.lng", "Russian.lng"}) {
    TPageRunSetup setup;
    setup.Language = rukFromUtf8(file);
    setup.ExtraSetupFiles[setup.Language] = ReadFileBytes(TestSourcePath(std::string("product/setup/") + file));
    TPageTestRun run(setup);
    auto page = run.MakePage<TInstallerPageWelcome>();
    run.Activate(*page);
    TRukLabel& notice = *FindOwned<TRukLabel>(*page, u"");
    TRukLabel& greeting = *FindOwned<TRukLabel>(*page, u"L2");
    // Fonts do not scale exactly with the DPI.
    for (int dpi : {96, 120, 144, 192}) {
      // At each DPI, the notice's text must fit its fixed box, and the greeting's text must end no
      // lower than the notice's top.
      TPageTestRun::Window().SetDpiForTesting(dpi);
      EXPECT_LE(notice.TextHeight(), notice.BoundsRect().Height()) << file << " at " << dpi;
      EXPECT_LE(greeting.BoundsRect().Top + greeting.TextHeight(), notice.BoundsRect().Top) << file << " at " << dpi;
    }
    // The window is reached statically through TPageTestRun and outlives this run, so it is reset
    // for the next language and for later tests.
    TPageTestRun::Window().SetDpiForTesting(96);
    run.Deactivate(*page);
  }
}

TEST(LicensePage, NextOnlyWhileAcceptedAndWarnsOnEachCheck) {
  TPageTestRun run;
  DialogRecorder dialogs;
  // Each click toggles the box, so the incPageState count runs 1, 2, 3. Next follows the check
  // state, and only the two checking clicks raise the warning.
  TNotifyCounter notifications(run.Installer());
  auto page = run.MakePage<TInstallerPageLicense>();
  run.Activate(*page);
  TRukCheckBox& accept = page->AcceptBox();
  EXPECT_EQ(accept.Caption(), u"I accept the terms");
  EXPECT_FALSE(page->CanGoBack());
  EXPECT_FALSE(page->CanGoNext());

  accept.PerformClick();
  EXPECT_TRUE(page->CanGoNext());
  ASSERT_EQ(dialogs.texts.size(), 1u);
  EXPECT_EQ(dialogs.texts[0], u"Setup closes Vexal when the installation begins.");
  // MB_ICONMASK keeps only the icon bits, so the button and other flags do not affect the
  // comparison.
  EXPECT_EQ(dialogs.flags[0] & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  EXPECT_EQ(notifications.Count(incPageState), 1);

  accept.PerformClick();
  EXPECT_FALSE(page->CanGoNext());
  EXPECT_EQ(dialogs.texts.size(), 1u) << "unchecking warns nothing";
  EXPECT_EQ(notifications.Count(incPageState), 2);

  accept.PerformClick();
  EXPECT_TRUE(page->CanGoNext());
  EXPECT_EQ(dialogs.texts.size(), 2u);
  EXPECT_EQ(notifications.Count(incPageState), 3);
}

TEST(LicensePage, LoadsTheLicenseAndFocusesItUntilAccepted) {
  TPageTestRun run;
  auto page = run.MakePage<TInstallerPageLicense>();
  run.Activate(*page);
  EXPECT_TRUE(Contains(page->Viewer().Text(), u"The license terms of the test product."));
  // On the first entry, with the box unchecked, the viewer's inner window takes the focus.
  EXPECT_EQ(GetFocus(), page->Viewer().InnerHandle());

  run.Deactivate(*page);
  page->AcceptBox().SetChecked(true);
  // Focus is moved away first, so the check after the next Activate shows that the page leaves it
  // alone once the license is accepted.
  SetFocus(run.Window().Handle());
  run.Activate(*page);
  EXPECT_NE(GetFocus(), page->Viewer().InnerHandle());
  const std::u16string text = page->Viewer().Text();
  // find and rfind agree only when the phrase occurs once, so entering again must replace the text
  // rather than add a second copy.
  EXPECT_EQ(text.find(u"license terms"), text.rfind(u"license terms")) << "entering again loads it afresh";
}

TEST(LicensePage, WithoutLicenseTheViewerStaysEmpty) {
  TPageRunSetup setup;
  setup.WithLicense = false;
  TPageTestRun run(setup);
  auto page = run.MakePage<TInstallerPageLicense>();
  run.Activate(*page);
  EXPECT_TRUE(page->Viewer().Text().empty());
}

// Actions that describe themselves and count how many of them are alive.
int liveActions = 0;
struct TCountedAction : TInstallerAction {
  // Each action's constructor raises the count and its destructor lowers it, so zero at the end of
  // a test means every action the page made was destroyed.
  TCountedAction() { ++liveActions; }
  ~TCountedAction() override { --liveActions; }
  void Execute() override {}
};
struct TCopyAction : TCountedAction {
  void PopulateSummary(TInstallerSummaryBuilder& builder) override {
    builder.SetHeader(u"Files:");
    builder.AddLine(u"Copy the player into the destination");
  }
};
struct TSilentAction : TCountedAction {
  void PopulateSummary(TInstallerSummaryBuilder& builder) override { builder.SetHeader(u"Shortcuts:"); }
};
struct TLanguageAction : TCountedAction {
  void PopulateSummary(TInstallerSummaryBuilder& builder) override { builder.AddLine(u"PageLicense", u"L1"); }
};
template <class T>
std::unique_ptr<TInstallerAction> Make() {
  return std::make_unique<T>();
}

TEST(ReadyToInstallPage, ShowsWhatTheActionsWillDo) {
  TPageRunSetup setup;
  // TSilentAction comes first, so its empty header is directly followed by the copy action's
  // header.
  setup.Actions = {&Make<TSilentAction>, &Make<TCopyAction>, &Make<TLanguageAction>};
  TPageTestRun run(setup);
  auto page = run.MakePage<TInstallerPageReadyToInstall>();
  // The second entry must rebuild the summary from newly made actions, and all of them must be
  // destroyed again by the end.
  run.Activate(*page);
  run.Deactivate(*page);
  run.Activate(*page);
  const std::u16string text = page->Viewer().Text();
  EXPECT_TRUE(Contains(text, u"Files:"));
  EXPECT_EQ(text.find(u"Copy the player"), text.rfind(u"Copy the player")) << "rebuilt, not appended";
  EXPECT_TRUE(Contains(text, u"I accept the terms"));
  EXPECT_FALSE(Contains(text, u"Shortcuts:")) << "a header without lines gives way to the next";
  EXPECT_TRUE(page->Viewer().Enabled()) << "read-only, in the theme's text colour";
  // The viewer stays enabled, and its read-only state comes from the ES_READONLY style of the
  // inner edit window.
  EXPECT_TRUE(GetWindowLongW(page->Viewer().InnerHandle(), GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(liveActions, 0);
}

struct ProgressCase {
  const char* name;
  TInstallerPageClass pageClass;
  std::u16string firstStatus;
};

class ProgressPage : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressPage, FollowsTheWorkerUntilItHasFinished) {
  TPageRunSetup setup;
  // The worker posts its three notifications at once: overall 50 in the high 16 bits and action 20
  // in the low bits, then a status text, then the finish.
  setup.Work = [](TInstaller& installer, const std::atomic<bool>&) {
    installer.PostNotify(incProgress, (50 << 16) | 20);
    installer.PostText(incStatusText, u"Copying files...");
    installer.PostNotify(incFinished, 0);
  };
  TPageTestRun run(setup);
  // The page is built through the class factory rather than MakePage, so AfterConstruction is
  // called by hand; both classes are used as TInstallerPageInstall.
  std::unique_ptr<TInstallerCustomPage> made = GetParam().pageClass();
  made->AfterConstruction();
  auto& page = dynamic_cast<TInstallerPageInstall&>(*made);
  EXPECT_EQ(page.StatusLabel().Caption(), GetParam().firstStatus);
  EXPECT_FALSE(page.CanGoNext());

  run.Activate(page);
  // PumpUntil dispatches the posted notifications until Finished holds; ASSERT stops the test if
  // that never happens, since the later checks depend on the finish.
  ASSERT_TRUE(TPageTestRun::PumpUntil([&] { return page.Finished(); }));
  EXPECT_EQ(page.ActionBar().Position(), 20);
  EXPECT_EQ(page.OverallBar().Position(), 50);
  EXPECT_EQ(page.GetProgress(), 50);
  EXPECT_EQ(page.StatusLabel().Caption(), u"Copying files...");
  EXPECT_TRUE(page.CanGoNext());
  EXPECT_FALSE(page.CanGoBack());

  // Preparing the page again must not start another worker, so the count stays at the one thread
  // of the first entry.
  page.Prepare();
  EXPECT_EQ(run.ThreadsCreated(), 1) << "entering again starts no second run";
  run.Deactivate(page);
}

// The name lambda turns each case's name into the test's suffix, Install or Uninstall.
INSTANTIATE_TEST_SUITE_P(
    StandardPages, ProgressPage,
    ::testing::Values(ProgressCase{"Install", &CreateInstallerPage<TInstallerPageInstall>, u"Preparing the installation..."},
                      ProgressCase{"Uninstall", &CreateInstallerPage<TInstallerPageUninstall>, u"Preparing to uninstall..."}),
    [](const auto& info) { return std::string(info.param.name); });

// With a null rectangle, GetUpdateRect only reports whether the update region is non-empty, that
// is, whether a paint is still due.
bool HasPendingPaint(TRukControl& control) { return GetUpdateRect(control.Handle(), nullptr, FALSE) != FALSE; }

// The worker waits inside each notification, so the page paints at once but
// never runs the queue (a click there would act in the middle of a run).
TEST(ProgressPageNotifications, RepaintOnlyOnChangeAndDispatchNothing) {
  TPageTestRun run;
  auto page = run.MakePage<TInstallerPageInstall>();
  run.Activate(*page);
  // Notify is called directly, as the waiting worker's notification would arrive, and sets 60
  // overall and 30 for the action.
  page->Notify(incProgress, (60 << 16) | 30);
  EXPECT_EQ(page->ActionBar().Position(), 30);
  EXPECT_EQ(page->OverallBar().Position(), 60);

  // A private message is posted before the notifications; if any Notify below pumped the queue,
  // the PeekMessage at the end would find nothing.
  constexpr UINT kMarker = WM_APP + 7;
  HWND window = run.Window().Handle();
  PostMessageW(window, kMarker, 0, 0);
  // The hand-made invalidation must still be pending after equal values arrive, which shows that
  // no redraw was forced.
  InvalidateRect(page->ActionBar().Handle(), nullptr, FALSE);
  page->Notify(incProgress, (60 << 16) | 30);
  EXPECT_TRUE(HasPendingPaint(page->ActionBar())) << "equal values: nothing is repainted";

  // Changing only the overall value to 61 paints at once: afterwards neither bar has a paint due,
  // the earlier invalidation included.
  page->Notify(incProgress, (61 << 16) | 30);
  EXPECT_EQ(page->OverallBar().Position(), 61);
  EXPECT_FALSE(HasPendingPaint(page->ActionBar()));
  EXPECT_FALSE(HasPendingPaint(page->OverallBar()));

  const std::u16string status = u"Closing Vexal...";
  // For incStatusText, the value is the address of a std::u16string, so the string must outlive
  // the call.
  page->Notify(incStatusText, reinterpret_cast<intptr_t>(&status));
  EXPECT_EQ(page->StatusLabel().Caption(), u"Closing Vexal...");
  EXPECT_FALSE(HasPendingPaint(page->StatusLabel()));

  page->Notify(incRepaint, 0);
  page->Notify(incPageState, 0);
  EXPECT_FALSE(page->Finished()) << "other codes are ignored";
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, window, kMarker, kMarker, PM_REMOVE)) << "the queue was left alone";
  run.Deactivate(*page);
}

struct ErrorCase {
  const char* name;
  TInstallerPageClass pageClass;
  std::u16string caption, text;
};

class FinishPageErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FinishPageErrors, ShowTheErrorsInsteadOfTheLaunchChoices) {
  TPageTestRun run;
  // Errors are added before the page is built; the viewer lists them in order, each followed by CR
  // LF, the last one included.
  run.Installer().Errors().Add(u"The file \"Vexal.exe\" is in use.");
  run.Installer().Errors().Add(u"Second error");
  std::unique_ptr<TInstallerCustomPage> made = GetParam().pageClass();
  made->AfterConstruction();
  auto& page = dynamic_cast<TInstallerPageCustomFinish&>(*made);
  run.Activate(page);
  EXPECT_FALSE(page.CanGoBack());
  EXPECT_TRUE(page.ShowsErrors());
  EXPECT_TRUE(page.ErrorViewer().Visible());
  EXPECT_TRUE(OnTopAtItsCentre(page.ErrorViewer()));
  EXPECT_EQ(page.ErrorViewer().Text(), u"The file \"Vexal.exe\" is in use.\r\nSecond error\r\n");
  TRukLabel* caption = FindOwned<TRukLabel>(page, u"L1");
  EXPECT_EQ(caption->Caption(), GetParam().caption);
  EXPECT_EQ(caption->FontColor(), InstallerPalette().ErrorText);
  EXPECT_EQ(FindOwned<TRukLabel>(page, u"L2")->Caption(), GetParam().text);
  // Only the install finish page has launch boxes; both are still created, but hidden.
  if (auto* finish = dynamic_cast<TInstallerPageFinish*>(&page)) {
    ASSERT_EQ(finish->LaunchBoxes().size(), 2u);
    for (TRukCheckBox* box : finish->LaunchBoxes()) EXPECT_FALSE(box->Visible());
  }
  // With errors shown, running the script actions starts no program, although the launch choices
  // exist.
  run.Installer().RunScriptActions();
  EXPECT_TRUE(run.Executed().empty());
  run.Deactivate(page);
}

INSTANTIATE_TEST_SUITE_P(
    StandardPages, FinishPageErrors,
    ::testing::Values(ErrorCase{"Install", &CreateInstallerPage<TInstallerPageFinish>, u"Setup failed",
                                u"Vexal could not be installed."},
                      ErrorCase{"Uninstall", &CreateInstallerPage<TInstallerPageUninstallFinish>, u"Uninstall failed",
                                u"Vexal could not be removed."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FinishPage, WithoutErrorsKeepsItsTextsAndHidesTheErrorList) {
  TPageTestRun run;
  auto page = run.MakePage<TInstallerPageFinish>();
  run.Activate(*page);
  EXPECT_FALSE(page->ShowsErrors());
  EXPECT_EQ(FindOwned<TRukLabel>(*page, u"L1")->Caption(), u"Vexal is ready");
  EXPECT_EQ(FindOwned<TRukLabel>(*page, u"L2")->Caption(), u"Setup has installed Vexal.");
  EXPECT_NE(FindOwned<TRukLabel>(*page, u"L1")->FontColor(), InstallerPalette().ErrorText);
}

TEST(FinishPage, OffersTheScriptsProgramsAndStartsTheChosenOnes) {
  TPageTestRun run;
  auto page = run.MakePage<TInstallerPageFinish>();
  run.Activate(*page);
  // The two boxes follow the script's programs in order, named CB1 and CB2 and placed 24 units
  // apart at design size.
  const std::vector<TRukCheckBox*>& boxes = page->LaunchBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0]->Name(), u"CB1");
  EXPECT_EQ(boxes[1]->Name(), u"CB2");
  EXPECT_EQ(boxes[0]->Caption(), u"Start Vexal now");
  EXPECT_EQ(boxes[1]->Caption(), u"Show the release notes");
  EXPECT_EQ(boxes[0]->DesignBounds(), TRukRect::FromBounds(210, 120, 320, 17));
  EXPECT_EQ(boxes[1]->DesignBounds(), TRukRect::FromBounds(210, 144, 320, 17));
  for (TRukCheckBox* box : boxes) {
    EXPECT_TRUE(OnTopAtItsCentre(*box));
    EXPECT_TRUE(box->Checked());
  }
  // Each choice is kept in the installer's settings under the Actions section, keyed by the
  // unexpanded path.
  TRukIniFile& settings = run.Installer().Settings();
  EXPECT_TRUE(settings.ReadBool(u"Actions", u"$DEST\\Vexal.exe", false)) << "written when the page is entered";
  EXPECT_TRUE(settings.ReadBool(u"Actions", u"$DEST\\Docs\\ReadMe.txt", false));

  // Unchecking writes false at once; the default true passed to ReadBool shows that the key holds
  // false rather than being missing.
  boxes[1]->PerformClick();
  EXPECT_FALSE(settings.ReadBool(u"Actions", u"$DEST\\Docs\\ReadMe.txt", true));
  run.Installer().RunScriptActions();
  // Only the program that is still checked runs, and it is recorded with $DEST expanded.
  EXPECT_EQ(run.Executed(), std::vector<std::u16string>{run.Installer().Resources().ExpandPath(u"$DEST\\Vexal.exe")});
  run.Deactivate(*page);
}

TEST(FinishPage, WithoutScriptProgramsOffersNoneAndStartsNothing) {
  // An empty Actions group and no product groups at all must both give no boxes.
  for (const char* groups : {"<Actions/>", ""}) {
    TPageRunSetup setup;
    setup.ProductGroups = groups;
    TPageTestRun run(setup);
    auto page = run.MakePage<TInstallerPageFinish>();
    run.Activate(*page);
    EXPECT_TRUE(page->LaunchBoxes().empty()) << groups;
    EXPECT_EQ(FindOwned<TRukCheckBox>(*page, u"CB1"), nullptr);
    run.Installer().RunScriptActions();
    EXPECT_TRUE(run.Executed().empty());
    run.Deactivate(*page);
  }
}

TEST(FinishPage, LinksToTheHomePage) {
  TPageTestRun run;
  auto page = run.MakePage<TInstallerPageFinish>();
  run.Activate(*page);
  TRukLinkLabel& link = page->HomePageLink();
  EXPECT_EQ(link.Caption(), u"Visit the home page");
  EXPECT_EQ(link.FontColor(), InstallerPalette().LinkText);
  EXPECT_GT(link.BoundsRect().Height(), 0);
  // The link's lower edge sits a scaled 4 units above the bottom of the page's client area.
  EXPECT_EQ(link.BoundsRect().Bottom, page->ClientRect().Bottom - page->Scale(4));
  std::vector<std::u16string> opened;
  // The handler is replaced so that a click records the URL instead of opening it.
  link.OnLinkExecute = [&](const std::u16string& url) {
    opened.push_back(url);
    return true;
  };
  link.PerformClick();
  EXPECT_EQ(opened, std::vector<std::u16string>{u"https://vexal.example/"});
  run.Deactivate(*page);
}
}  // namespace
