// The wizard window as a person meets it: a real window (Wine, Xvfb) over a
// run whose worker the test releases, driven by its buttons, close requests
// and the run's notifications.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/MUI/Localization.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/Controls/Button.h"
#include "Ruk/UI/Win/Controls/CheckBox.h"
#include "Ruk/UI/Win/Controls/Label.h"
#include "Ruk/UI/Win/MessageDialog.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/core/InstallerUserInterface.h"
#include "setup/ui/InstallerForm.h"
#include "setup/ui/InstallerPalette.h"
#include "setup/ui/InstallerProgressViewInfo.h"
#include "setup/ui/pages/InstallerPageFinish.h"
#include "setup/ui/pages/InstallerPageInstall.h"
#include "setup/ui/pages/InstallerPageList.h"
#include "tests/ui/ControlPixels.h"
#include "tests/ui/SourceSkins.h"
#include "tests/wizard/WizardRun.h"

namespace {
bool betaAvailable = true;

class TInstallerPageAlpha : public TInstallerPage {
 public:
  TInstallerPageAlpha() : TInstallerPage(u"TInstallerPageAlpha") {}
};
class TInstallerPageBeta : public TInstallerPage {
 public:
  TInstallerPageBeta() : TInstallerPage(u"TInstallerPageBeta") {}
  bool IsAvailable() const override { return betaAvailable; }
};
class TInstallerPageGamma : public TInstallerPage {
 public:
  TInstallerPageGamma() : TInstallerPage(u"TInstallerPageGamma") {}
};

class TInstallerPageBroken : public TInstallerPage {
 public:
  TInstallerPageBroken() : TInstallerPage(u"TInstallerPageBroken") {}
  void Prepare() override { throw ERukException(u"Cannot prepare"); }
};

class TInstallerPageUnbuildable : public TInstallerPage {
 public:
  TInstallerPageUnbuildable() : TInstallerPage(u"TInstallerPageUnbuildable") {
    throw ERukException(u"Cannot build the page");
  }
};

const std::vector<TInstallerPageClass> kThreePages{&CreateInstallerPage<TInstallerPageAlpha>,
                                                   &CreateInstallerPage<TInstallerPageBeta>,
                                                   &CreateInstallerPage<TInstallerPageGamma>};
const char kPageTexts[] = "[PageAlpha]\r\nTitle=Alpha title\r\nDescription=Alpha description\r\n";

// Windows of the other tests are not shown: under Wine without a window
// manager, hiding an active window waits two seconds for the X server.

// Runs the loop until `done` holds or five seconds have passed.
bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    TRukApplication::Instance().ProcessMessages();
  }
  return true;
}

struct TQuestion {
  std::u16string text, caption;
  UINT flags;
};

bool CloseItemEnabled(TRukForm& form) {
  MENUITEMINFOW item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_STATE;
  GetMenuItemInfoW(GetSystemMenu(form.Handle(), FALSE), SC_CLOSE, FALSE, &item);
  return (item.fState & (MFS_DISABLED | MFS_GRAYED)) == 0;
}

class InstallerForm : public ::testing::Test {
 protected:
  void SetUp() override {
    TRukApplication::Instance().Initialize();
    betaAvailable = true;
    rukSetMessageDialogHook([this](HWND, const std::u16string& text, const std::u16string& caption, UINT flags) {
      questions.push_back({text, caption, flags});
      return answer;
    });
  }
  void TearDown() override {
    rukSetMessageDialogHook(nullptr);
    TRukApplication::Instance().SetDarkModeOverride(std::nullopt);
  }

  std::vector<TQuestion> questions;
  int answer = IDCANCEL;
};

std::u16string ActiveName(TInstallerForm& form) { return form.ActivePage() ? form.ActivePage()->Name() : u""; }
}  // namespace

TEST_F(InstallerForm, NextAndBackWalkTheAvailablePagesUpToFinish) {
  TWizardRun run({.pages = kThreePages, .extraLanguage = kPageTexts});
  TInstallerForm form(run.Installer());
  form.Show();
  EXPECT_EQ(form.Caption(), u"Wizard Test Setup");
  EXPECT_EQ(form.VersionLabel().Caption(), u"5.40, 2026-11-30");
  EXPECT_EQ(TRukApplication::Instance().TextOk, u"Okay");
  EXPECT_EQ(TRukApplication::Instance().TextNewFolder, u"Fresh folder");
  EXPECT_EQ(form.Pages().Count(), 5);
  EXPECT_EQ(ActiveName(form), u"PageAlpha");
  EXPECT_EQ(form.ActivePage()->Title(), u"Alpha title");
  EXPECT_FALSE(form.BackButton().Visible());
  EXPECT_EQ(form.NextButton().Caption(), u"Next >");
  EXPECT_TRUE(form.NextButton().Focused());

  // An unavailable page is skipped, and the caption looks past it.
  form.NextButton().PerformClick();
  EXPECT_EQ(ActiveName(form), u"PageBeta");
  betaAvailable = false;
  form.BackButton().PerformClick();
  EXPECT_EQ(ActiveName(form), u"PageAlpha");
  form.NextButton().PerformClick();
  EXPECT_EQ(ActiveName(form), u"PageGamma");
  EXPECT_TRUE(form.BackButton().Visible());
  EXPECT_EQ(form.NextButton().Caption(), u"Install");
  form.BackButton().PerformClick();
  EXPECT_EQ(ActiveName(form), u"PageAlpha");
  form.NextButton().PerformClick();

  // The progress page starts the worker and holds the wizard until it ends.
  form.NextButton().PerformClick();
  EXPECT_EQ(ActiveName(form), u"PageInstall");
  EXPECT_EQ(run.workersStarted, 1);
  EXPECT_FALSE(form.BackButton().Visible());
  EXPECT_FALSE(form.NextButton().Enabled());
  EXPECT_EQ(form.NextButton().Caption(), u"Next >");
  form.NextButton().PerformClick();
  EXPECT_EQ(ActiveName(form), u"PageInstall");

  run.ReleaseWorker();
  ASSERT_TRUE(PumpUntil([&] { return ActiveName(form) == u"PageFinish"; }));
  EXPECT_TRUE(form.NextButton().Enabled());
  EXPECT_FALSE(form.BackButton().Visible());
  EXPECT_EQ(form.NextButton().Caption(), u"Finish");
  EXPECT_FALSE(CloseItemEnabled(form));

  form.NextButton().PerformClick();
  EXPECT_FALSE(form.HandleAllocated());
  EXPECT_TRUE(questions.empty());
}

TEST_F(InstallerForm, UninstallModeEndsWithItsOwnPagesAndCaption) {
  TWizardRun run({.uninstall = true, .pages = {&CreateInstallerPage<TInstallerPageAlpha>}});
  TInstallerForm form(run.Installer());
  ASSERT_EQ(form.Pages().Count(), 3);
  EXPECT_TRUE(dynamic_cast<TInstallerPageUninstall*>(&form.Pages()[1]));
  EXPECT_TRUE(dynamic_cast<TInstallerPageUninstallFinish*>(&form.Pages()[2]));
  EXPECT_EQ(form.NextButton().Caption(), u"Uninstall");
}

// Before and during the run the close box asks; OK stops the worker. After
// it nothing asks, and the system menu's Close is off.
TEST_F(InstallerForm, CloseAsksUntilTheRunHasEnded) {
  {
    TWizardRun run({.pages = kThreePages});
    TInstallerForm form(run.Installer());
    form.Handle();
    SendMessageW(form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, u"Quit setup?");
    EXPECT_EQ(questions[0].caption, u"Wizard Test Setup");
    EXPECT_EQ(questions[0].flags, 0x121u);
    EXPECT_TRUE(form.HandleAllocated());
    EXPECT_TRUE(CloseItemEnabled(form));

    answer = IDOK;
    SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_FALSE(form.HandleAllocated());
    EXPECT_EQ(run.workersStarted, 0);
  }
  {
    TWizardRun run({.parameters = u"/AUTO"});
    TInstallerForm form(run.Installer());
    form.Handle();
    answer = IDOK;
    SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(questions.size(), 3u);
    EXPECT_FALSE(form.HandleAllocated());
    EXPECT_TRUE(run.Installer().WasCancelled()) << "the worker was stopped and has ended";
  }
  {
    TWizardRun run({.parameters = u"/AUTO"});
    run.error = u"Disk full";
    run.ReleaseWorker();
    TInstallerForm form(run.Installer());
    form.Handle();
    ASSERT_TRUE(PumpUntil([&] { return ActiveName(form) == u"PageFinish"; }));
    EXPECT_FALSE(CloseItemEnabled(form));
    SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(questions.size(), 3u);
    EXPECT_FALSE(form.HandleAllocated());
  }
}

// On the finish page, with its box ticked, Finish starts the player and
// Escape only closes the window.
TEST_F(InstallerForm, EscapeOnTheFinishPageStartsNothing) {
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "Finish");
    TWizardRun run({});
    run.ReleaseWorker();
    {
      TInstallerForm form(run.Installer());
      form.Handle();
      ASSERT_TRUE(PumpUntil([&] { return ActiveName(form) == u"PageFinish"; }));
      auto& finish = static_cast<TInstallerPageFinish&>(*form.ActivePage());
      ASSERT_EQ(finish.LaunchBoxes().size(), 1u);
      EXPECT_TRUE(finish.LaunchBoxes()[0]->Checked());
      if (escape) PostMessageW(form.NextButton().Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
      else form.NextButton().PerformClick();
      ASSERT_TRUE(PumpUntil([&] { return !form.HandleAllocated(); }));
    }
    EXPECT_EQ(run.executed.size(), escape ? 0u : 1u);
  }
}

// The worker that ends while the question is open moves the wizard only
// when the question is turned down.
TEST_F(InstallerForm, AWorkerEndingDuringTheQuestionWaitsForTheAnswer) {
  TWizardRun run({.parameters = u"/AUTO"});
  run.error = u"Disk full";
  TInstallerForm form(run.Installer());
  form.Handle();
  int asked = 0;
  rukSetMessageDialogHook([&](HWND, const std::u16string&, const std::u16string&, UINT) {
    ++asked;
    SendMessageW(form.Handle(), WM_CLOSE, 0, 0);  // a second request while asking
    run.ReleaseWorker();
    PumpUntil([&] { return run.Installer().State() == TInstallerState::Finished; });
    EXPECT_EQ(ActiveName(form), u"PageInstall");
    return IDCANCEL;
  });
  SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(form.HandleAllocated());
  EXPECT_EQ(ActiveName(form), u"PageFinish");
}

TEST_F(InstallerForm, AutoShowsProgressAtOnceAndClosesAfterSuccess) {
  TWizardRun run({.parameters = u"/AUTO", .pages = kThreePages});
  run.ReleaseWorker();
  std::vector<std::u16string> seen;
  rukSetMessageDialogHook([&](HWND, const std::u16string& text, const std::u16string&, UINT) {
    seen.push_back(text);
    return IDCANCEL;
  });
  // Through the entry's hook: it returns once the window has closed itself.
  // The hook insists on the program's skins, which this test program takes
  // from the source tree.
  TSourceSkinsScope skins;
  ASSERT_TRUE(InstallerUserInterface().RunWizard);
  InstallerUserInterface().RunWizard(run.Installer());
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // the loop's end, left for the entry
  EXPECT_EQ(run.workersStarted, 1);
  EXPECT_EQ(run.Installer().State(), TInstallerState::Finished);
  EXPECT_TRUE(seen.empty());

  TWizardRun failing({.parameters = u"/AUTO", .pages = kThreePages});
  failing.error = u"Disk full";
  TInstallerForm form(failing.Installer());
  EXPECT_EQ(form.Pages().Count(), 2);
  EXPECT_EQ(ActiveName(form), u"PageInstall");
  form.Handle();
  failing.ReleaseWorker();
  ASSERT_TRUE(PumpUntil([&] { return ActiveName(form) == u"PageFinish"; }));
  EXPECT_TRUE(form.HandleAllocated());
  EXPECT_TRUE(static_cast<TInstallerPageFinish*>(form.ActivePage())->ShowsErrors());
}

// Pixels of the step strip: the first cell dashed, the last page solid, and
// nothing at all with two pages.
TEST_F(InstallerForm, StepStripShowsHowFarTheWizardHasCome) {
  TRukApplication::Instance().SetDarkModeOverride(false);
  const TInstallerPalette palette = InstallerPaletteFor(false);
  TWizardRun run({.pages = kThreePages});
  TInstallerForm form(run.Installer());
  form.Handle();
  ASSERT_EQ(form.CurrentDpi(), 96);
  const TRukRect inner = form.ProgressView().InnerRect();
  EXPECT_EQ(inner, (TRukRect{0, 55, 640, 61}));
  EXPECT_EQ(form.ProgressView().CellWidth(), 160);
  const int y = 58;
  {
    TControlPixels pixels(form);
    EXPECT_EQ(pixels.At(0, y), palette.Accent);
    EXPECT_EQ(pixels.At(3, y), palette.StripBackground);
    EXPECT_EQ(pixels.At(150, y), palette.Accent);  // the cell's 26th and last dash
    EXPECT_EQ(pixels.At(156, y), palette.StripBackground);
    EXPECT_EQ(pixels.At(162, y), palette.StripBackground);
    EXPECT_EQ(pixels.At(300, 54), palette.StripBackground);
  }
  betaAvailable = false;
  form.NextButton().PerformClick();  // Gamma, index 2: a solid bar up to its cell
  {
    TControlPixels pixels(form);
    EXPECT_EQ(pixels.At(0, y), palette.Accent);
    EXPECT_EQ(pixels.At(319, y), palette.Accent);
    EXPECT_EQ(pixels.At(323, y), palette.StripBackground);
  }
  form.SetActivePage(form.Pages().LastPage());
  {
    TControlPixels pixels(form);
    EXPECT_EQ(pixels.At(639, y), palette.Accent);
  }

  form.SetDpiForTesting(144);
  EXPECT_EQ(form.ProgressView().StripRect(), (TRukRect{0, 80, 960, 95}));
  EXPECT_EQ(form.ProgressView().CellWidth(), 240);

  TWizardRun two({.parameters = u"/AUTO"});
  TInstallerForm pair(two.Installer());
  pair.Handle();
  pair.SetActivePage(pair.Pages().LastPage());
  TControlPixels pixels(pair);
  EXPECT_EQ(pair.ProgressView().CellWidth(), 0);
  for (int x : {0, 320, 639}) EXPECT_EQ(pixels.At(x, y), palette.StripBackground) << x;
}

TEST_F(InstallerForm, LightAndDarkModeRepaintHeaderFooterAndPages) {
  TRukApplication::Instance().SetDarkModeOverride(false);
  TWizardRun run({.pages = kThreePages, .extraLanguage = kPageTexts});
  TInstallerForm form(run.Installer());
  form.Handle();
  for (bool dark : {false, true, false}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    TRukApplication::Instance().SetDarkModeOverride(dark);
    const TInstallerPalette palette = InstallerPaletteFor(dark);
    TControlPixels pixels(form);
    EXPECT_EQ(pixels.At(5, 5), dark ? kHeaderDark : kHeaderLight);
    EXPECT_EQ(pixels.At(300, 52), palette.Accent) << "the header's underline";
    EXPECT_EQ(pixels.At(300, 470), palette.Accent) << "the footer";
    EXPECT_EQ(pixels.At(300, 436), palette.FooterEdgeOuter) << "the footer's border";
    EXPECT_EQ(pixels.At(300, 437), palette.FooterEdgeInner) << "the footer's border";
    EXPECT_GE(ColorDistance(palette.FooterEdgeOuter, palette.Accent), 48);
    EXPECT_GE(ColorDistance(palette.FooterEdgeInner, palette.Accent), 48);
    EXPECT_EQ(form.VersionLabel().FontColor(), palette.FooterText);
    EXPECT_EQ(TControlPixels(*form.ActivePage()).At(300, 100), palette.PageBackground);
    EXPECT_EQ(TControlPixels(form.VersionLabel()).At(1, 1), palette.Accent);

    // The title is written in the header's text colour over the picture.
    const TRukRect area{144, 6, 624, 41};
    int textPixels = 0;
    for (int py = area.Top; py < area.Bottom; ++py)
      for (int px = area.Left; px < area.Right; ++px) textPixels += pixels.At(px, py) == palette.HeaderText;
    EXPECT_GT(textPixels, 20);
  }
}

// Enter on the window clicks Next from the message loop; the page's failure
// is shown, and the wizard stays where it was.
TEST_F(InstallerForm, APageThatCannotStartIsReportedAndLeftUnshown) {
  TWizardRun run({.pages = {&CreateInstallerPage<TInstallerPageAlpha>, &CreateInstallerPage<TInstallerPageBroken>}});
  TInstallerForm form(run.Installer());
  form.Show();
  PostMessageW(form.Handle(), WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_TRUE(PumpUntil([&] { return !questions.empty(); }));
  EXPECT_EQ(questions[0].text, u"Cannot prepare");
  EXPECT_EQ(questions[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(ActiveName(form), u"PageAlpha");
  EXPECT_TRUE(form.ActivePage()->Visible());
  EXPECT_FALSE(form.Pages()[1].Visible());
  EXPECT_FALSE(form.BackButton().Visible());
}

// The library's language change reaches the program's forms once the
// wizard has prepared the application.
TEST_F(InstallerForm, LanguageChangesReachTheForms) {
  struct TListeningForm : TRukForm {
    int heard = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      heard += message == TRukLocalization::kLanguageChangedMessage;
      return TRukForm::WindowProc(message, wParam, lParam);
    }
  } form;
  form.Handle();
  TSourceSkinsScope skins;
  ASSERT_TRUE(InstallerUserInterface().InitializeApplication);
  InstallerUserInterface().InitializeApplication();
  ASSERT_TRUE(rukLocalization().NotifyWindows);
  rukLocalization().NotifyWindows(TRukLocalization::kLanguageChangedMessage);
  EXPECT_EQ(form.heard, 1);
}

// A window that cannot be built fails with the cause and leaves nothing of
// itself among the run's listeners, where the run's next notification would
// reach a window that is gone.
TEST_F(InstallerForm, AMissingPictureOrPageFailsTheWindow) {
  {
    TWizardRun run({.withPictures = false});
    try {
      TInstallerForm form(run.Installer());
      ADD_FAILURE() << "built without its header pictures";
    } catch (const EInstallerInstallError& e) {
      EXPECT_EQ(e.Message(), u"Cannot locate \"header.png\" file in setup archive");
    }
    EXPECT_EQ(run.Installer().ListenerCount(), 0u);
  }
  {
    TWizardRun whole({.pages = {&CreateInstallerPage<TInstallerPageAlpha>}});
    TInstallerForm form(whole.Installer());
    EXPECT_GT(whole.Installer().ListenerCount(), 0u) << "a window that was built listens";
  }
  TWizardRun run({.pages = {&CreateInstallerPage<TInstallerPageAlpha>, &CreateInstallerPage<TInstallerPageUnbuildable>}});
  EXPECT_THROW(TInstallerForm form(run.Installer()), ERukException);
  EXPECT_EQ(run.Installer().ListenerCount(), 0u);
  run.Installer().Notify(incPageState, 0);
  run.Installer().Notify(incRepaint, 0);
}

// A title too long for the header keeps its beginning and ends in an
// ellipsis: the last strokes drawn are dots on the baseline, not a letter.
TEST_F(InstallerForm, AnOverlongTitleEndsInAnEllipsis) {
  TRukApplication::Instance().SetDarkModeOverride(false);
  const std::string title(120, 'W');
  TWizardRun run({.pages = kThreePages, .extraLanguage = "[PageAlpha]\r\nTitle=" + title + "\r\n"});
  TInstallerForm form(run.Installer());
  form.Handle();
  const COLORREF text = InstallerPaletteFor(false).HeaderText;
  TControlPixels pixels(form);
  const TRukRect titleRows{144, 6, 624, 30};
  int last = -1;
  for (int px = titleRows.Left; px < titleRows.Right; ++px)
    for (int py = titleRows.Top; py < titleRows.Bottom; ++py)
      if (pixels.At(px, py) == text) last = px;
  ASSERT_GT(last, 0) << "no title drawn";
  std::set<int> rows;
  for (int px = last - 2; px <= last; ++px)
    for (int py = titleRows.Top; py < titleRows.Bottom; ++py)
      if (pixels.At(px, py) == text) rows.insert(py);
  EXPECT_LE(rows.size(), 4u) << "the title ends in a letter, so its beginning was cut off";
}

// The worker's question about a file in use is modal to the wizard. Closing
// the wizard while it is open (a close request reaches even a disabled
// window) answers Abort and stops the run; the wizard goes once the worker
// has ended, with the run cancelled.
TEST_F(InstallerForm, ClosingDuringTheLockedFileQuestionAnswersAbortAndEndsTheRun) {
  TWizardRun run({.parameters = u"/AUTO"});
  TInstallerForm form(run.Installer());
  form.Handle();
  HWND owner = nullptr;
  UINT flags = 0;
  rukSetMessageDialogHook([&](HWND o, const std::u16string&, const std::u16string&, UINT f) {
    owner = o;
    flags = f;
    return IDIGNORE;
  });
  EXPECT_EQ(form.AskLockedFile(u"File in use"), TInstallerLockedFileAnswer::Ignore);
  EXPECT_EQ(owner, form.Handle());
  EXPECT_EQ(flags & MB_TYPEMASK, static_cast<UINT>(MB_ABORTRETRYIGNORE));
  EXPECT_EQ(flags & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));

  rukSetMessageDialogHook([&](HWND, const std::u16string&, const std::u16string&, UINT) {
    SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(form.HandleAllocated());  // not while the worker may still write
    return IDRETRY;
  });
  EXPECT_EQ(form.AskLockedFile(u"File in use"), TInstallerLockedFileAnswer::Abort);
  ASSERT_TRUE(PumpUntil([&] { return !form.HandleAllocated(); }));
  EXPECT_TRUE(run.Installer().WasCancelled());
  EXPECT_EQ(run.workersStarted, 1);
}
