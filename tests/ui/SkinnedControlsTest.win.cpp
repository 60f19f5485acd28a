// The controls are drawn from the skin: the light and the dark skin give
// their own faces, states pick their frames, and the textures follow the DPI.
#include <gtest/gtest.h>

#include "ControlPixels.h"
#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/Controls/Button.h"
#include "Ruk/UI/Win/Controls/CheckBox.h"
#include "Ruk/UI/Win/Controls/Edit.h"
#include "Ruk/UI/Win/Controls/Label.h"
#include "Ruk/UI/Win/Controls/Memo.h"
#include "Ruk/UI/Win/Controls/ProgressBar.h"
#include "Ruk/UI/Win/Form.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "SourceSkins.h"
#include "UiTestSupport.h"

namespace {
// The skins' palettes (tools/skingen).
struct Palette {
  // Each colour is an 0xAARRGGBB value, turned into a COLORREF by FromArgb before it is compared.
  uint32_t face, background, border, accent, track;
};
constexpr Palette kLight{0xFFF5F5F5, 0xFFFFFFFF, 0xFF8A8A8A, 0xFFC2741F, 0xFFEDEDED};
constexpr Palette kDark{0xFF333333, 0xFF262626, 0xFF8C8C8C, 0xFFAC671C, 0xFF282828};

struct SkinForm : TRukForm {
  TRukButton& button = Make<TRukButton>();
  TRukCheckBox& check = Make<TRukCheckBox>();
  TRukRadioBox& radio = Make<TRukRadioBox>();
  TRukEdit& edit = Make<TRukEdit>();
  TRukProgressBar& bar = Make<TRukProgressBar>();
  TRukMemo& memo = Make<TRukMemo>();

  SkinForm() {
    SetClientSize(400, 300);
    Place(button, 20, 20, 121, 25, u"Next");
    Place(check, 20, 60, 200, 17, u"Check");
    Place(radio, 20, 90, 200, 17, u"Radio");
    Place(edit, 20, 120, 300, 21, u"");
    Place(bar, 20, 160, 300, 18, u"");
    Place(memo, 20, 190, 300, 60, u"text");
  }
  // An empty caption is not set, so the edit and the progress bar keep their defaults.
  void Place(TRukControl& c, int l, int t, int w, int h, const std::u16string& caption) {
    c.SetParent(this);
    c.SetBounds(l, t, w, h);
    if (!caption.empty()) c.SetCaption(caption);
  }
};

// Three passes of processing and a 10 ms sleep let posted messages and repaints finish before
// pixels are read.
void Pump() {
  for (int i = 0; i < 3; ++i) {
    TRukApplication::Instance().ProcessMessages();
    Sleep(10);
  }
}

// A distance of up to 2 allows for rounding in the drawing. On failure both colours are printed in
// hex.
void ExpectNear(COLORREF actual, uint32_t expectedArgb, const char* what) {
  EXPECT_LE(ColorDistance(actual, FromArgb(expectedArgb)), 2)
      << what << ": got 0x" << std::hex << actual << ", expected 0x" << FromArgb(expectedArgb);
}

// The centre of a check box's mark area, away from the tick: the box's fill.
COLORREF BoxFill(TRukCheckBox& box) {
  TControlPixels pixels(box);
  // The mark is Scale(13) square and centred vertically: at 96 DPI in a 17-unit box its top is 2,
  // so the sample is taken at (2, 12).
  int size = box.Scale(13), top = (pixels.Height() - size) / 2;
  return pixels.At(box.Scale(2), top + box.Scale(10));
}

struct Case {
  bool dark;
  int dpi;
  Palette palette;
  // PrintTo gives gtest readable names such as "dark at 144" for the parameters in failure output.
  friend void PrintTo(const Case& c, std::ostream* out) { *out << (c.dark ? "dark" : "light") << " at " << c.dpi; }
};

class SkinnedControls : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    TRukApplication::Instance().Initialize();
    SetCursorPos(0, 0);  // no control starts hovered
    form.Show();
    // The DPI is forced only when the monitor's own DPI differs from the case's.
    if (GetParam().dpi != form.CurrentDpi()) form.SetDpiForTesting(GetParam().dpi);
    Pump();
  }
  // The skin scope is built before the form, so the form is created under the case's light or dark
  // skin.
  TSourceSkinsScope skins{GetParam().dark};
  SkinForm form;
};
}  // namespace

TEST_P(SkinnedControls, ButtonFaceAndFocusRingComeFromTheSkin) {
  const Palette& p = GetParam().palette;
  TControlPixels normal(form.button);
  int middle = normal.Height() / 2;
  ExpectNear(normal.At(form.button.Scale(6), middle), p.face, "face");
  ExpectNear(normal.At(form.button.Scale(2), middle), p.face, "face where the focus ring goes");
  form.button.SetFocus();
  Pump();
  ASSERT_TRUE(form.button.Focused());
  TControlPixels focused(form.button);
  COLORREF ring = focused.At(form.button.Scale(2), middle);
  // The ring is checked against both colours rather than exactly, so a blended edge still counts
  // as accent.
  EXPECT_LT(ColorDistance(ring, FromArgb(p.accent)), ColorDistance(ring, FromArgb(p.face)))
      << "the focused frame shows an accent ring";
  ExpectNear(focused.At(form.button.Scale(6), middle), p.face, "face inside the ring");
}

TEST_P(SkinnedControls, CheckAndRadioMarksFollowTheirState) {
  const Palette& p = GetParam().palette;
  ExpectNear(BoxFill(form.check), p.background, "unchecked box");
  form.check.SetChecked(true);
  ExpectNear(BoxFill(form.check), p.accent, "checked box");
  // The checks expect frame 4 for checked and enabled and frame 7 for checked and disabled; a
  // checked radio box also uses frame 4.
  EXPECT_EQ(form.check.FrameIndex(), 4);
  form.check.SetEnabled(false);
  EXPECT_EQ(form.check.FrameIndex(), 7) << "checked and disabled";
  form.radio.SetChecked(true);
  EXPECT_EQ(form.radio.FrameIndex(), 4);
}

TEST_P(SkinnedControls, EditFrameMemoFrameAndProgressBar) {
  const Palette& p = GetParam().palette;
  TControlPixels edit(form.edit);
  ExpectNear(edit.At(0, edit.Height() / 2), p.border, "edit frame");
  ExpectNear(edit.At(2, 2), p.background, "edit content");
  SetFocus(form.edit.InnerHandle());
  Pump();
  // `edit` still holds the unfocused snapshot and serves only for its height; the new
  // TControlPixels reads the focused frame.
  ExpectNear(TControlPixels(form.edit).At(0, edit.Height() / 2), p.accent, "focused edit frame");

  form.bar.SetPosition(50);
  TControlPixels bar(form.bar);
  // The checks expect that at position 50 the quarter point lies in the filled part and the
  // three-quarter point in the track.
  ExpectNear(bar.At(bar.Width() / 4, bar.Height() / 2), p.accent, "done part");
  ExpectNear(bar.At(bar.Width() * 3 / 4, bar.Height() / 2), p.track, "rest of the track");

  TControlPixels memo(form.memo);
  ExpectNear(memo.At(0, 10), p.border, "memo frame");
  ExpectNear(memo.At(3, memo.Height() - 3), p.background, "memo content");
}

// Seven cases mix light and dark at 96 to 192 DPI. Their names come out as "Light96", "Dark144"
// and so on.
INSTANTIATE_TEST_SUITE_P(LightAndDark, SkinnedControls,
                         ::testing::Values(Case{false, 96, kLight}, Case{true, 96, kDark}, Case{false, 144, kLight},
                                           Case{true, 144, kDark}, Case{false, 120, kLight}, Case{true, 168, kDark},
                                           Case{false, 192, kLight}),
                         [](const auto& info) {
                           return std::string(info.param.dark ? "Dark" : "Light") + std::to_string(info.param.dpi);
                         });

TEST(SkinTheme, ControlsAndWindowsWithoutColourFollowTheThemeChange) {
  TRukApplication::Instance().Initialize();
  TSourceSkinsScope skins(false);
  SkinForm form;
  TRukControl& panel = form.Make<TRukControl>();
  form.Place(panel, 200, 200, 50, 50, u"");
  form.Show();
  Pump();
  // The unscaled point (6, 12) assumes the form is at 96 DPI.
  ExpectNear(TControlPixels(form.button).At(6, 12), kLight.face, "light face");
  ExpectNear(TControlPixels(panel).At(5, 5), kLight.background, "light window background");
  // No skin is loaded here; the switch of the override alone must repaint the button face and the
  // plain panel in the dark palette.
  TRukApplication::Instance().SetDarkModeOverride(true);
  ExpectNear(TControlPixels(form.button).At(6, 12), kDark.face, "dark face after the switch");
  ExpectNear(TControlPixels(panel).At(5, 5), kDark.background, "dark window background after the switch");
}

namespace {
// A parent that paints a picture of two colours: left red, right blue.
struct TwoColourPanel : TRukControl {
  // The left half of its own bounds is painted red and the right half blue.
  void Paint(HDC dc) override {
    const int half = BoundsRect().Width() / 2;
    rukFillRect(dc, RECT{0, 0, half, BoundsRect().Height()}, RGB(255, 0, 0));
    rukFillRect(dc, RECT{half, 0, BoundsRect().Width(), BoundsRect().Height()}, RGB(0, 0, 255));
  }
};
}  // namespace

// A label without a colour of its own shows its parent's painting around its
// text; given a colour, it fills with that.
TEST(SkinTheme, LabelIsTransparentOverItsParent) {
  TRukApplication::Instance().Initialize();
  TSourceSkinsScope skins(false);
  SkinForm form;
  auto& panel = form.Make<TwoColourPanel>();
  form.Place(panel, 200, 20, 100, 40, u"");
  auto& label = form.Make<TRukLabel>();
  PlaceControl(panel, label, 0, 0, 100, 40);
  label.SetCaption(u"x");
  form.Show();
  Pump();
  TControlPixels transparent(label);
  // At x 30 the label shows the red half of the panel and at x 80 the blue half, at a row below
  // the "x".
  EXPECT_EQ(transparent.At(30, 35), RGB(255, 0, 0));
  EXPECT_EQ(transparent.At(80, 35), RGB(0, 0, 255));
  label.SetColor(RGB(0, 255, 0));
  EXPECT_EQ(TControlPixels(label).At(80, 35), RGB(0, 255, 0));
}

// Moved to a monitor of another density, the window takes the size Windows
// suggests, lays its controls out anew and draws them from the skin's
// pictures for that density (drawn for it, not enlarged from 96 dpi).
TEST(SkinTheme, MovingToAMonitorOfAnotherDensityRedrawsAtIt) {
  TRukApplication::Instance().Initialize();
  TSourceSkinsScope skins(false);
  SkinForm form;
  form.Show();
  Pump();
  ASSERT_EQ(form.CurrentDpi(), 96);
  // Each step scales the current window rectangle from the current DPI to the next, so the steps
  // chain: 96 to 144, then 144 to 192, and so on.
  for (int dpi : {144, 192, 120, 96}) {
    SCOPED_TRACE(dpi);
    RECT window;
    GetWindowRect(form.Handle(), &window);
    RECT suggested{window.left, window.top, window.left + MulDiv(window.right - window.left, dpi, form.CurrentDpi()),
                   window.top + MulDiv(window.bottom - window.top, dpi, form.CurrentDpi())};
    // Both words of WPARAM carry the new DPI, and LPARAM points to the suggested window rectangle.
    SendMessageW(form.Handle(), 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    EXPECT_EQ(form.CurrentDpi(), dpi);
    // Worked at 192 DPI: the 17-unit check box becomes 34 and the 400-unit client width becomes
    // 800.
    EXPECT_EQ(form.check.BoundsRect().Height(), MulDiv(17, dpi, 96));
    EXPECT_EQ(form.ClientRect().Width(), MulDiv(400, dpi, 96));
    // The box is the picture's size, its fill the skin's background.
    ExpectNear(BoxFill(form.check), kLight.background, "unchecked box");
    form.check.SetChecked(true);
    ExpectNear(BoxFill(form.check), kLight.accent, "checked box");
    // The box is unchecked again so the next DPI step starts from the unchecked state.
    form.check.SetChecked(false);
  }
}
