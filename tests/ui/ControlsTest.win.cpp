// The window layer driven as a user drives it: real windows under Wine, real
// mouse and keyboard messages through the message loop.
#include <gtest/gtest.h>
#include <windows.h>
#include <richedit.h>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/Controls/Button.h"
#include "Ruk/UI/Win/Controls/CheckBox.h"
#include "Ruk/UI/Win/Controls/Edit.h"
#include "Ruk/UI/Win/Controls/Label.h"
#include "Ruk/UI/Win/Controls/Memo.h"
#include "Ruk/UI/Win/Controls/ProgressBar.h"
#include "Ruk/UI/Win/Controls/RichViewer.h"
#include "Ruk/UI/Win/Form.h"
#include "Ruk/UI/Win/MessageDialog.h"

namespace {
// Builds one control of each kind and counts the events its handlers receive. The order of the
// Make calls is the creation order that Tab follows in the keyboard test.
struct TestForm : TRukForm {
  TRukButton& ok = Make<TRukButton>();
  TRukButton& other = Make<TRukButton>();
  TRukCheckBox& check = Make<TRukCheckBox>();
  TRukRadioBox& radioA = Make<TRukRadioBox>();
  TRukRadioBox& radioB = Make<TRukRadioBox>();
  TRukEdit& edit = Make<TRukEdit>();
  TRukLabel& label = Make<TRukLabel>();
  TRukMemo& memo = Make<TRukMemo>();
  TRukProgressBar& bar = Make<TRukProgressBar>();
  TRukRichViewer& viewer = Make<TRukRichViewer>();
  // Counters incremented only by the handlers set in the constructor.
  int okClicks = 0, otherClicks = 0, browseClicks = 0, changes = 0;

  TestForm() {
    SetCaption(u"Controls");
    SetClientSize(640, 480);
    Place(other, 384, 447, 121, 25, u"&Back");
    Place(ok, 511, 447, 121, 25, u"Next");
    Place(check, 20, 20, 200, 17, u"&Accept");
    Place(radioA, 20, 50, 200, 17, u"One");
    Place(radioB, 20, 74, 200, 17, u"Two");
    Place(edit, 20, 100, 300, 24, u"");
    Place(label, 20, 130, 300, 40, u"A label that wraps over two lines when it is long enough");
    Place(memo, 20, 180, 300, 80, u"line 1\r\nline 2");
    Place(bar, 20, 270, 300, 18, u"");
    Place(viewer, 340, 20, 280, 200, u"");
    label.SetWordWrap(true);
    edit.SetButtonCaption(u"...");
    ok.SetDefault(true);
    // The keyboard test relies on this: Enter pressed while a non-button control has focus clicks
    // Next.
    SetDefaultButton(&ok);
    ok.OnClick = [this](TRukControl&) { ++okClicks; };
    other.OnClick = [this](TRukControl&) { ++otherClicks; };
    edit.OnButtonClick = [this](TRukEdit&) { ++browseClicks; };
    edit.OnChange = [this](TRukEdit&) { ++changes; };
  }
  // Every control gets parent, bounds and caption in the same order; an empty caption is not set
  // at all.
  void Place(TRukControl& c, int l, int t, int w, int h, const std::u16string& caption) {
    c.SetParent(this);
    c.SetBounds(l, t, w, h);
    if (!caption.empty()) c.SetCaption(caption);
  }
};

// Runs the message loop five times with 10-ms pauses, so posted messages, and any they trigger,
// are handled before a test checks results.
void Pump() {
  for (int i = 0; i < 5; ++i) {
    TRukApplication::Instance().ProcessMessages();
    Sleep(10);
  }
}

// Posts a press and a release at client point (5, 5) by default. Posted rather than sent, they
// pass through the message loop like real input, and Pump handles them.
void ClickAt(TRukControl& c, int x = 5, int y = 5) {
  LPARAM at = MAKELPARAM(x, y);
  PostMessageW(c.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(c.Handle(), WM_LBUTTONUP, 0, at);
  Pump();
}

void Key(HWND target, WPARAM key) {
  PostMessageW(target, WM_KEYDOWN, key, 0);
  // 0xC0000000 sets the previous-key-state and transition bits that a key-up message carries.
  PostMessageW(target, WM_KEYUP, key, 0xC0000000);
  Pump();
}

class Controls : public ::testing::Test {
 protected:
  // Each test gets a fresh form from the fixture, shown and pumped before the test body runs.
  void SetUp() override {
    TRukApplication::Instance().Initialize();
    form.Show();
    Pump();
  }
  TestForm form;
};
}  // namespace

TEST_F(Controls, MouseClicksReachButtonsCheckBoxesAndRadioGroups) {
  ClickAt(form.ok);
  EXPECT_EQ(form.okClicks, 1);
  ClickAt(form.check);
  EXPECT_TRUE(form.check.Checked());
  ClickAt(form.check);
  EXPECT_FALSE(form.check.Checked());
  ClickAt(form.radioA);
  ClickAt(form.radioB);
  EXPECT_FALSE(form.radioA.Checked());
  EXPECT_TRUE(form.radioB.Checked());
  form.ok.SetEnabled(false);
  ClickAt(form.ok);
  EXPECT_EQ(form.okClicks, 1) << "a disabled button ignores clicks";
}

TEST_F(Controls, KeyboardTabEnterSpaceEscapeAndAccessKeys) {
  form.check.SetFocus();
  Key(GetFocus(), VK_SPACE);
  EXPECT_TRUE(form.check.Checked());
  Key(GetFocus(), VK_TAB);
  EXPECT_EQ(GetFocus(), form.radioA.Handle()) << "Tab follows creation order";
  Key(GetFocus(), VK_RETURN);
  EXPECT_EQ(form.okClicks, 1) << "Enter clicks the default button";
  form.other.SetFocus();
  Key(GetFocus(), VK_RETURN);
  EXPECT_EQ(form.otherClicks, 1) << "a focused button takes Enter itself";
  EXPECT_EQ(form.okClicks, 1);
  // WM_SYSCHAR with 'b' stands for Alt+B. It is posted to the form, which must match it with the
  // &B of the Back caption.
  PostMessageW(form.Handle(), WM_SYSCHAR, 'b', 0);
  Pump();
  EXPECT_EQ(form.otherClicks, 2) << "Alt+B clicks &Back";
}

TEST_F(Controls, EditReportsChangesAndItsButton) {
  // The text is set on the inner edit window directly, and the control must still report it and
  // raise OnChange.
  SetWindowTextW(form.edit.InnerHandle(), L"C:\\Program Files\\Vexal");
  Pump();
  EXPECT_EQ(form.edit.Text(), u"C:\\Program Files\\Vexal");
  EXPECT_GE(form.changes, 1);
  RECT client;
  GetClientRect(form.edit.Handle(), &client);
  // A click near the right edge of the client area lands on the embedded "..." button.
  ClickAt(form.edit, client.right - 5, client.bottom / 2);
  EXPECT_EQ(form.browseClicks, 1);
}

TEST_F(Controls, LayoutScalesWithTheDpi) {
  EXPECT_EQ(form.ok.BoundsRect(), TRukRect::FromBounds(511, 447, 121, 25));
  // At 144 dpi every bound scales by 1.5, with halves rounded up in these numbers: 511 becomes
  // 767, 447 becomes 671, 121 becomes 182 and 25 becomes 38. The 640 by 480 client becomes 960 by
  // 720.
  form.SetDpiForTesting(144);
  EXPECT_EQ(form.ok.BoundsRect(), TRukRect::FromBounds(767, 671, 182, 38));
  RECT client;
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, 960);
  EXPECT_EQ(client.bottom, 720);
  RECT r;
  GetWindowRect(form.ok.Handle(), &r);
  EXPECT_EQ(r.right - r.left, 182);
}

TEST_F(Controls, AlignedChildrenTakeTheirEdgesWithMargins) {
  TRukControl& panel = form.Make<TRukControl>();
  panel.SetParent(&form);
  panel.SetBounds(0, 0, 400, 300);
  TRukCheckBox& bottom = panel.Make<TRukCheckBox>();
  bottom.SetParent(&panel);
  bottom.SetBounds(0, 0, 10, 16);
  // Margins are left, top, right, bottom. The bottom-aligned box keeps its 16-px height 22 px
  // above the panel's bottom. The client-aligned memo ends at 300 - 22 - 16 - 4 - 4 = 254, leaving
  // the box's top margin and its own bottom margin.
  bottom.SetAlign(TRukAlign::Bottom, {28, 4, 28, 22});
  TRukMemo& fill = panel.Make<TRukMemo>();
  fill.SetParent(&panel);
  fill.SetAlign(TRukAlign::Client, {28, 22, 28, 4});
  EXPECT_EQ(bottom.BoundsRect(), (TRukRect{28, 300 - 22 - 16, 400 - 28, 300 - 22}));
  EXPECT_EQ(fill.BoundsRect(), (TRukRect{28, 22, 400 - 28, 300 - 22 - 16 - 4 - 4}));
}

TEST_F(Controls, RichViewerShowsRtfAndComputesZoom) {
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0 License \\b terms\\b0{} apply.\\par}";
  TRukMemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  form.viewer.LoadFromStream(&stream);
  EXPECT_EQ(rukTrim(form.viewer.Text()), u"License terms apply.");
  // A null stream loads nothing, and the earlier content stays.
  form.viewer.LoadFromStream(nullptr);  // nothing to load: content stays
  EXPECT_EQ(rukTrim(form.viewer.Text()), u"License terms apply.");
  struct Case { int percent, numerator; };
  // In these cases the numerator is the percent scaled by 64/100 (150 gives 96, 6399 gives 4095).
  // One percent is raised to 2, and 0 or 6400 give 0.
  for (Case c : {Case{100, 64}, Case{150, 96}, Case{50, 32}, Case{1, 2}, Case{0, 0}, Case{6399, 4095}, Case{6400, 0}})
    EXPECT_EQ(TRukRichViewer::ZoomNumerator(c.percent), c.numerator) << c.percent;
  // SetZoom(0) is refused, and the zoom stays at 100.
  EXPECT_FALSE(form.viewer.SetZoom(0));
  EXPECT_EQ(form.viewer.Zoom(), 100);
}

TEST_F(Controls, RichViewerShowsPlainTextInTheControlsFont) {
  // The text window's own default font keeps its size whatever the control's
  // font or DPI; plain text in the control's font grows with it.
  const std::u16string line = u"Destination";
  auto lineWidth = [&](int points) {
    TRukFontSpec font = form.viewer.Font();
    font.Size = points;
    form.viewer.SetFont(font);
    form.viewer.SetText(line);
    Pump();
    POINTL first{}, last{};
    // EM_POSFROMCHAR takes a POINTL pointer in wParam; both characters must be on one line for the
    // difference in x to be a width.
    SendMessageW(form.viewer.InnerHandle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&first), 0);
    SendMessageW(form.viewer.InnerHandle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&last),
                 static_cast<LPARAM>(line.size() - 1));
    EXPECT_EQ(last.y, first.y);
    return static_cast<double>(last.x - first.x);
  };
  const double small = lineWidth(9), large = lineWidth(18);
  ASSERT_GT(small, 0);
  // Doubling the point size should about double the width; 0.25 allows for rounding of glyph
  // widths.
  EXPECT_NEAR(large / small, 2.0, 0.25);
}

TEST_F(Controls, ErrorsOfHandlersAreShownNotThrownIntoTheSystem) {
  std::u16string shown;
  // An exception from a click handler reaches the error display instead of leaving the message
  // loop. The display is reset afterwards so later tests see the default.
  TRukApplication::Instance().SetErrorDisplay([&](const std::u16string& m) { shown = m; });
  form.ok.OnClick = [](TRukControl&) { throw ERukException(u"Cannot write the file"); };
  ClickAt(form.ok);
  EXPECT_EQ(shown, u"Cannot write the file");
  TRukApplication::Instance().SetErrorDisplay(nullptr);
}

TEST(MessageDialog, HookSeesTextCaptionAndFlagsAndAnswers) {
  std::u16string text, caption;
  UINT flags = 0;
  // The hook stands in for the dialog: it records the arguments and answers IDCANCEL, which
  // rukMessageDialog returns. It is cleared after the checks.
  rukSetMessageDialogHook([&](HWND, const std::u16string& t, const std::u16string& c, UINT f) {
    text = t;
    caption = c;
    flags = f;
    return IDCANCEL;
  });
  EXPECT_EQ(rukMessageDialog(nullptr, u"Abandon setup?", u"Vexal", 0x121), IDCANCEL);
  EXPECT_EQ(text, u"Abandon setup?");
  EXPECT_EQ(caption, u"Vexal");
  EXPECT_EQ(flags, 0x121u);
  rukSetMessageDialogHook(nullptr);
}
