// The formatted label as a user meets it: links found under the mouse, a
// click that goes to the owner's handler or to the shell, the hand cursor,
// the skin's link colour, and scrolling of a text taller than the label.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ControlPixels.h"
#include "Ruk/UI/Win/Controls/FormattedLabel.h"
#include "Ruk/UI/Win/Form.h"
#include "SourceSkins.h"
#include "UiTestSupport.h"

namespace {
// The label is 300 by 60 at 96-DPI bounds inside a 400 by 200 client area; the scrolling tests
// rely on their twenty and thirty line captions being taller than these 60 units.
struct LabelForm : TRukForm {
  // The label is made as a member initialiser, so it already exists when the constructor body
  // places it on the form.
  TRukFormattedLabel& label = Make<TRukFormattedLabel>();
  LabelForm() {
    SetClientSize(400, 200);
    PlaceControl(*this, label, 10, 10, 300, 60);
  }
};

class FormattedLabel : public ::testing::Test {
 protected:
  void SetUp() override {
    TRukApplication::Instance().Initialize();
    // Shell opens are routed into `opened`, so a test can see which clicks fell through to the
    // shell without starting a real program.
    TRukFormattedLabel::SetShellOpenForTesting([this](const std::u16string& link) {
      opened.push_back(link);
      return true;
    });
    // The form is shown and its messages pumped before any test reads the label's layout or
    // pixels.
    form.Show();
    PumpMessages();
  }
  // The hook captures `this`, so it is cleared here to keep it from writing into a fixture that
  // has already been destroyed.
  void TearDown() override { TRukFormattedLabel::SetShellOpenForTesting(nullptr); }

  // The client rectangle of the first text block that reads `word`.
  std::optional<TRukRect> WordRect(std::u16string_view word) {
    // Rows and blocks are walked in layout order, so the first matching block wins. Only text
    // blocks are compared, and only by exact equality: "the" matches a block reading "the", never
    // one reading "the site".
    for (const auto& row : form.label.Layout().Rows())
      for (const auto* block : row->Blocks)
        if (block->Kind() == TRukTextBlockKind::Text &&
            static_cast<const TRukTextLayoutTextBlock*>(block)->Text() == word) {
          // Block bounds are in layout coordinates. Subtracting the scroll position gives client
          // coordinates: a block at top 300 with the label scrolled by 240 sits at 60.
          TRukRect r = block->Bounds();
          r.Offset(0, -form.label.ScrollPosition());
          return r;
        }
    // Returns nothing when no single text block reads exactly `word`.
    return std::nullopt;
  }
  void ClickWord(std::u16string_view word) {
    auto r = WordRect(word);
    // A failed ASSERT in this void helper returns from the helper only. The calling test goes on
    // to its next check.
    ASSERT_TRUE(r) << "no block for the word";
    // The click lands on the centre of the word's block, in client coordinates.
    ClickControlAt(form.label, (r->Left + r->Right) / 2, (r->Top + r->Bottom) / 2);
  }

  // Declared before `form`, so the source skins are loaded before the form is built and are
  // restored only after the form is destroyed.
  TSourceSkinsScope skins{false};
  LabelForm form;
  std::vector<std::u16string> opened;
};
}  // namespace

TEST_F(FormattedLabel, BoldSpanAndUrlSpanAClickWithoutHandlerOpensTheShell) {
  form.label.SetCaption(u"[B]Bold[/B] and [URL=https://example.org/addons]the site[/URL]");
  auto bold = WordRect(u"Bold");
  ASSERT_TRUE(bold);
  // One unit inside the block's corner keeps the probe within the word. Plain bold text yields an
  // empty link.
  EXPECT_EQ(form.label.LinkAt(bold->Left + 1, bold->Top + 1), u"");
  auto site = WordRect(u"site");
  ASSERT_TRUE(site);
  EXPECT_EQ(form.label.LinkAt(site->Left + 1, site->Top + 1), u"https://example.org/addons");
  ClickWord(u"Bold");
  EXPECT_TRUE(opened.empty()) << "plain text is no link";
  // "the" is the first word of the span "the site", so any word of a URL span carries the span's
  // link. With no OnLinkExecute set, the link goes to the shell hook.
  ClickWord(u"the");
  EXPECT_EQ(opened, std::vector<std::u16string>{u"https://example.org/addons"});
}

TEST_F(FormattedLabel, HandlerSeesEveryLinkAndMailAddressesNeedIt) {
  form.label.SetCaption(u"Write to team@example.org or see www.example.org today");
  ClickWord(u"team@example.org");
  EXPECT_TRUE(opened.empty()) << "a mailto: link is left to the handler";

  std::vector<std::u16string> offered;
  form.label.OnLinkExecute = [&](TRukFormattedLabel&, const std::u16string& link, bool& handled) {
    offered.push_back(link);
    handled = link.starts_with(u"mailto:");
  };
  ClickWord(u"team@example.org");
  ClickWord(u"www.example.org");
  EXPECT_EQ(offered, (std::vector<std::u16string>{u"mailto:team@example.org", u"https://www.example.org"}));
  EXPECT_EQ(opened, std::vector<std::u16string>{u"https://www.example.org"}) << "unhandled web address";
}

TEST_F(FormattedLabel, OptionsDecideWhichWordsBecomeLinks) {
  form.label.SetCaption(u"www.example.org [URL=https://a.example/]www.inside.org[/URL]");
  auto address = WordRect(u"www.example.org");
  ASSERT_TRUE(address);
  EXPECT_EQ(form.label.LinkAt(address->Left + 1, address->Top + 1), u"https://www.example.org");
  auto inside = WordRect(u"www.inside.org");
  ASSERT_TRUE(inside);
  EXPECT_EQ(form.label.LinkAt(inside->Left + 1, inside->Top + 1), u"https://a.example/")
      << "a word inside a URL span is not detected again";
  // With floAutoDetectEmails as the only option, the bare www address is no longer a link.
  form.label.SetOptions(floAutoDetectEmails);
  address = WordRect(u"www.example.org");
  ASSERT_TRUE(address);
  EXPECT_EQ(form.label.LinkAt(address->Left + 1, address->Top + 1), u"");
}

TEST_F(FormattedLabel, HandCursorOverLinksOnly) {
  form.label.SetCaption(u"Plain [URL=https://example.org]link[/URL]");
  auto cursorOver = [&](std::u16string_view word) {
    auto r = WordRect(word);
    // SetCursorPos takes screen coordinates, so the word's client centre is converted first.
    POINT p{(r->Left + r->Right) / 2, (r->Top + r->Bottom) / 2};
    ClientToScreen(form.label.Handle(), &p);
    SetCursorPos(p.x, p.y);
    // The message is built the way a mouse move sends it (HTCLIENT as the hit test, WM_MOUSEMOVE
    // as the trigger). The cursor the label sets is then read back with GetCursor.
    SendMessageW(form.label.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form.label.Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
  };
  EXPECT_EQ(cursorOver(u"link"), LoadCursorW(nullptr, IDC_HAND));
  // Only the hand cursor is checked here; any other cursor over plain text passes.
  EXPECT_NE(cursorOver(u"Plain"), LoadCursorW(nullptr, IDC_HAND));
}

TEST_F(FormattedLabel, LinksAndTextTakeTheSkinColoursAndTheDisabledColour) {
  form.label.SetCaption(u"[URL=https://example.org]WWWWWW[/URL]");
  auto r = WordRect(u"WWWWWW");
  ASSERT_TRUE(r);
  // Anti-aliased text seldom hits the exact colour, so the smallest distance over the word's
  // rectangle is used. Starting at 255 leaves a value above every threshold when no pixel comes
  // close.
  auto closest = [&](COLORREF wanted) {
    TControlPixels pixels(form.label);
    int best = 255;
    for (int y = r->Top; y < r->Bottom; ++y)
      for (int x = r->Left; x < r->Right; ++x) best = std::min(best, ColorDistance(pixels.At(x, y), wanted));
    return best;
  };
  // FromArgb turns these 0xAARRGGBB values into COLORREFs.
  COLORREF hyperlink = FromArgb(0xFFB35200), disabled = FromArgb(0xFF808080);
  EXPECT_LE(closest(hyperlink), 8) << "link drawn in Labels.Colors.TextHyperlink";
  form.label.SetEnabled(false);
  // A distance above 40, against 8 for a match, leaves a wide margin between "no link colour" and
  // "link colour".
  EXPECT_GT(closest(hyperlink), 40) << "a disabled label shows no link colour";
  EXPECT_LE(closest(disabled), 8) << "links of a disabled label take the disabled text colour";
}

TEST_F(FormattedLabel, TallTextScrollsWithAutoScrollAndIsCutWithoutIt) {
  std::u16string text;
  // The literal holds a backslash followed by n, not a newline character.
  for (int i = 0; i < 20; ++i) text += u"Line\\n";
  text += u"[URL=https://example.org/end]last[/URL]";
  form.label.SetCaption(text);
  EXPECT_TRUE(form.label.ScrollBarVisible());
  EXPECT_GT(form.label.ContentHeight(), form.label.BoundsRect().Height());

  // A delta of minus 100 notches scrolls down far past the end, so the position must stop at its
  // maximum.
  PostMessageW(form.label.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA * 100), 0);
  PumpMessages();
  int bottom = form.label.ScrollPosition();
  // The last position is content height minus label height: content 400 in a 60-unit label stops
  // at 340.
  EXPECT_EQ(bottom, form.label.ContentHeight() - form.label.BoundsRect().Height()) << "scrolled to the end";
  ClickWord(u"last");
  // WordRect subtracts the scroll position, so a hit on "last" shows that hit testing uses
  // scrolled coordinates.
  EXPECT_EQ(opened, std::vector<std::u16string>{u"https://example.org/end"}) << "hit test follows the scrolling";

  form.label.SetAutoScroll(false);
  EXPECT_FALSE(form.label.ScrollBarVisible());
  EXPECT_TRUE(form.label.Layout().IsTruncated());
}

TEST_F(FormattedLabel, ScrollBarButtonsAndTrackMoveTheText) {
  std::u16string text;
  for (int i = 0; i < 30; ++i) text += u"Line\\n";
  form.label.SetCaption(text);
  ASSERT_TRUE(form.label.ScrollBarVisible());
  TRukScrollBar* bar = nullptr;
  // `bar` is left holding the cast of the last child, and the assertion below requires that child
  // to be a scroll bar.
  for (TRukControl* child : form.label.Children()) bar = dynamic_cast<TRukScrollBar*>(child);
  ASSERT_NE(bar, nullptr);
  auto click = [&](TRukScrollBar::TPart part) {
    RECT r = bar->PartRect(part);
    ClickControlAt(*bar, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return form.label.ScrollPosition();
  };
  // Worked from position 0: a button click steps 16, the track after it adds a page (16 + page),
  // the first button takes 16 back (page), and the track before it returns to 0.
  EXPECT_EQ(click(TRukScrollBar::TPart::SecondButton), 16);
  EXPECT_EQ(click(TRukScrollBar::TPart::TrackAfter), 16 + bar->PageSize());
  EXPECT_EQ(click(TRukScrollBar::TPart::FirstButton), bar->PageSize());
  EXPECT_EQ(click(TRukScrollBar::TPart::TrackBefore), 0);
}

TEST_F(FormattedLabel, SameCaptionDoesNotParseAgain) {
  int calculated = 0;
  // OnCalculated counts layout passes, so a count of 1 after two equal captions shows the second
  // caption is not laid out again.
  form.label.OnCalculated = [&](TRukFormattedLabel&) { ++calculated; };
  form.label.SetCaption(u"[I]once[/I]");
  form.label.SetCaption(u"[I]once[/I]");
  EXPECT_EQ(calculated, 1);
  // ToString gives the laid-out text without the [I] tags.
  EXPECT_EQ(form.label.Layout().ToString(), u"once");
}
