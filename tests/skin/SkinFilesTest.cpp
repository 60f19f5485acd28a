/*
 * Loads the bundled light and dark skins and checks them in several ways: each listed texture
 * exists and scales across densities, chosen values resolve, references and cycles resolve, and
 * the writer reproduces the committed bytes. It also checks how the loader handles unknown classes
 * and bad values. The RootCollection fixture swaps the singleton root's skin source and Windows 11
 * check, then restores both and reloads the light skin, because every later test shares that root.
 * The remaining tests cover how styles follow a theme switch, how they look up values in their
 * own, the control's and the root collection, and whether text and control outlines have enough
 * contrast.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/UI/Skins/RootResourceCollection.h"
#include "Ruk/UI/Skins/SkinFile.h"
#include "Ruk/UI/Skins/Style.h"
#include "SkinTestFiles.h"

namespace {
// Texture IDs that both skins must provide with a non-empty 96 dpi picture.
const char16_t* const kTextures[] = {
    u"Buttons.Textures.Button",           u"Buttons.Textures.Button.W11",     u"Buttons.Textures.CheckBox",
    u"Buttons.Textures.RadioBox",         u"EditBox.Textures.Button",         u"ProgressBar.Texture",
    u"ScrollBox.Textures.Horz.Background", u"ScrollBox.Textures.Vert.Background", u"ScrollBox.Textures.Horz.Buttons",
    u"ScrollBox.Textures.Vert.Buttons",   u"ScrollBox.Textures.SizeGrip",     u"ScrollBox.Textures.Horz.Thumb",
    u"ScrollBox.Textures.Vert.Thumb",     u"TreeList.Textures.ColumnHeader",  u"TreeList.Textures.ColumnHeaderSortingArrow",
    u"TreeList.Textures.GroupHeaderExpandButton", u"TreeList.Textures.RowExpandButton", u"Labels.Textures.Icons",
    u"Popup.Textures.ScrollBar",          u"Popup.Textures.ScrollBarButtons", u"Popup.Textures.ScrollBarThumb",
    u"Popup.Textures.Gutter",             u"Popup.Textures.Separator",        u"Slider.Textures.Thumb",
    u"Slider.Textures.Thumb.W11"};
}  // namespace

TEST(SkinFiles, BothSkinsLoadAtEveryDensity) {
  for (bool dark : {false, true}) {
    TRukResourceCollection skin;
    LoadSkinFile(skin, dark);
    for (const char16_t* id : kTextures) {
      auto* texture = skin.Find<TRukResourceTexture>(id);
      ASSERT_NE(texture, nullptr) << rukToUtf8(id);
      TRukSkinImage& base = texture->Image(96);
      ASSERT_FALSE(base.Empty()) << rukToUtf8(id);
      for (int32_t dpi : {96, 144, 192}) {
        TRukSkinImage& image = texture->Image(dpi);
        TRukRect frame = image.GetFrameRect(0);
        // At each density the first frame's width must equal the 96 dpi width scaled by
        // rukScaleValue. The frame count must not change.
        EXPECT_EQ(frame.Width(), rukScaleValue(base.GetFrameRect(0).Width(), dpi, 96)) << rukToUtf8(id) << dpi;
        EXPECT_EQ(image.FrameCount(), base.FrameCount());
        // Reads every frame's state only to prove that no frame index throws.
        for (int32_t i = 0; i < image.FrameCount(); ++i) image.GetFrameState(i);
      }
    }
    // Hatch1 is defined in the dark skin only.
    EXPECT_EQ(skin.Find<TRukResourceColor>(u"Common.Colors.Hatch1") != nullptr, dark);
    // Drawn for 96, 144 and 192 dpi: those densities take their own
    // pictures unscaled, the others the nearest one's, resampled.
    auto& check = *skin.Find<TRukResourceTexture>(u"Buttons.Textures.CheckBox");
    // At a density the skin draws for, Image returns the very object Nearest selects.
    for (int32_t dpi : {96, 144, 192}) EXPECT_EQ(&check.Image(dpi), &check.Images().Nearest(dpi)) << dpi;
    // 120 dpi lies 24 from both 96 and 144, and the tie resolves to 144.
    EXPECT_EQ(check.Images().Nearest(120).Dpi(), 144);
    // The 120 dpi picture is resampled from the 144 one, so its width scales by 120/144.
    EXPECT_EQ(check.Image(120).GetFrameRect(0).Width(), rukScaleValue(check.Image(144).GetFrameRect(0).Width(), 120, 144));
  }
}

TEST(SkinFiles, StatedValuesAndReferenceChains) {
  TRukResourceCollection skin;
  LoadSkinFile(skin, false);
  auto color = [&](const char16_t* id) { return skin.Find<TRukResourceColor>(id)->Value(); };
  EXPECT_EQ(color(u"Labels.Colors.Text"), 0xFF000000u);
  EXPECT_EQ(color(u"Labels.Colors.TextDisabled"), 0xFF808080u);
  EXPECT_EQ(color(u"Labels.Colors.Background"), 0xFFFFFFFFu);
  EXPECT_EQ(color(u"Labels.Colors.TextHyperlink"), 0xFFB35200u);  // darker than first stated: 5:1 on white
  EXPECT_EQ(color(u"Common.Colors.Border1"), 0xFFBCBCBCu);
  // The two IDs resolve to the same colour through references.
  EXPECT_EQ(color(u"Labels.Colors.Line1"), color(u"Bevels.Colors.Line1"));
  TRukFontValue bold = skin.Find<TRukResourceFont>(u"Common.Fonts.Bold")->Value();
  EXPECT_EQ(bold.Style, static_cast<uint32_t>(fsBold));
  EXPECT_EQ(bold.Name, u"Segoe UI");
  EXPECT_EQ(skin.Find<TRukResourceFont>(u"Common.Fonts.Disabled")->Value().Color, 0xFF808080u);
  // Popup.Margins.Borders occurs twice: the later item is found.
  EXPECT_EQ(skin.Find<TRukResourceMargins>(u"Popup.Margins.Borders")->Value(), (TRukMargins{2, 2, 2, 2}));
  // The value for 144 dpi is stored separately from the default one.
  EXPECT_EQ(skin.Find<TRukResourceMargins>(u"Popup.Margins.Borders")->Value(144), (TRukMargins{3, 3, 3, 3}));
}

TEST(SkinFiles, GeneratedSkinsRoundTripThroughTheWriter) {
  TRukResourceCollection skin;
  LoadSkinFile(skin, true);
  TRukMemoryStream written;
  rukWriteSkinFile(skin, written);
  // Reading the dark skin and writing it back must give the committed file byte for byte.
  EXPECT_EQ(written.Bytes(), ReadSkinFileBytes(true));
}

TEST(SkinFiles, UnknownClassFailsAndBareSuffixIsAccepted) {
  // Wraps the items in the root element, reads them into a fresh collection and returns how many
  // items it holds.
  auto load = [](const std::string& items) {
    std::string text = "<TRukRootResourceCollectionImpl>" + items + "</TRukRootResourceCollectionImpl>";
    TRukMemoryStream stream(std::vector<uint8_t>(text.begin(), text.end()));
    TRukResourceCollection skin;
    rukReadSkinFile(stream, skin);
    return skin.Count();
  };
  // The bare class name Color is accepted in place of the full one, along with the x-prefixed hex
  // value.
  EXPECT_EQ(load("<Item ID=\"A\" ResourceClassName=\"Color\" Resource.Value=\"x80FF0000\"/>"), 1);
  try {
    load("<Item ID=\"A\" ResourceClassName=\"TRukResourceSound\"/>");
    FAIL();
  } catch (const ERukException& e) {
    EXPECT_EQ(e.Message(), u"The TRukResourceSound is not valid resource");
  }
  // A malformed colour value and malformed texture data both raise ERukSkinFileError.
  EXPECT_THROW(load("<Item ID=\"A\" ResourceClassName=\"Color\" Resource.Value=\"reddish\"/>"), ERukSkinFileError);
  EXPECT_THROW(load("<Item ID=\"A\" ResourceClassName=\"Texture\" Resource.Data=\"#!\"/>"), ERukSkinFileError);
}

TEST(SkinResources, ReferenceCycleResolvesToTheLocalValue) {
  TRukResourceCollection skin;
  auto add = [&](const char16_t* id, const char16_t* target, uint32_t local) {
    auto color = std::make_unique<TRukResourceColor>();
    // SetID names the resource whose value this one follows. SetValue gives the local value used
    // when that reference fails.
    color->SetID(target);
    color->SetValue(local);
    skin.Add(id, std::move(color));
  };
  add(u"A", u"B", 1);
  add(u"B", u"C", 2);
  add(u"C", u"A", 3);
  add(u"Self", u"Self", 4);
  // In the cycle A to B to C to A, each lookup returns the starting resource's own local value. A
  // self-reference does the same.
  EXPECT_EQ(skin.Find<TRukResourceColor>(u"A")->Value(), 1u);
  EXPECT_EQ(skin.Find<TRukResourceColor>(u"B")->Value(), 2u);
  EXPECT_EQ(skin.Find<TRukResourceColor>(u"Self")->Value(), 4u);
  // A reference to a resource of another class is no reference.
  skin.Add(u"M", std::make_unique<TRukResourceMargins>());
  add(u"ToMargins", u"M", 5);
  EXPECT_EQ(skin.Find<TRukResourceColor>(u"ToMargins")->Value(), 5u);
}

class RootCollection : public ::testing::Test {
 protected:
  void SetUp() override {
    root_.SetSkinSource([](const std::u16string& name) {
      // Serves the committed skin bytes, choosing the dark file by the requested resource name.
      return std::optional<std::vector<uint8_t>>(ReadSkinFileBytes(name == u"RUKDEFAULTSKIN_DARK"));
    });
  }
  void TearDown() override {
    root_.SetSkinSource(rukModuleSkinResource);
    root_.SetWindows11Check(rukIsWindows11OrLater);
    root_.LoadSkin(false);
  }
  TRukRootResourceCollectionImpl& root_ = TRukRootResourceCollectionImpl::Instance();
};

TEST_F(RootCollection, ThemeSwitchReloadsAndStylesFollow) {
  TRukStyle style(TRukStyles::Label);
  int changes = 0;
  style.OnChanged = [&] { ++changes; };
  root_.LoadSkin(false);
  EXPECT_EQ(style.Color(5), 0xFF000000u);
  changes = 0;
  root_.LoadSkin(true);
  // Switching theme reloads the root and notifies the style exactly once. Colour slot 5 then
  // follows the dark skin.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(root_.DarkSkin());
  EXPECT_EQ(style.Color(5), 0xFFF0F0F0u);
  root_.LoadSkin(false);
  EXPECT_EQ(style.Color(5), 0xFF000000u);
}

TEST_F(RootCollection, Windows11UsesTheTwins) {
  for (bool windows11 : {false, true}) {
    // The check is read when the skin loads, so each pass sets it before calling LoadSkin.
    root_.SetWindows11Check([=] { return windows11; });
    root_.LoadSkin(false);
    TRukStyle button(TRukStyles::Button);
    auto* twin = root_.Find<TRukResourceTexture>(u"Buttons.Textures.Button.W11");
    auto* plain = root_.Find<TRukResourceTexture>(u"Buttons.Textures.Button");
    // With Windows 11 reported, button slot 4 resolves to the W11 twin. Otherwise it resolves to
    // the plain texture's own 96 dpi image.
    EXPECT_EQ(&button.Texture(4), windows11 ? &twin->Image(96) : &plain->LocalImages().Get(96));
    TRukStyle popup(TRukStyles::PopupMenu);
    EXPECT_EQ(popup.Margins(8), windows11 ? (TRukMargins{8, 8, 8, 8}) : TRukMargins{});
  }
}

TEST_F(RootCollection, StyleLooksInItsOwnThenTheControlsThenTheRoot) {
  root_.LoadSkin(false);
  TRukResourceCollection own, control;
  auto red = std::make_unique<TRukResourceColor>();
  red->SetValue(0xFFFF0000);
  own.Add(u"Labels.Colors.Text", std::move(red));
  auto blue = std::make_unique<TRukResourceColor>();
  blue->SetValue(0xFF0000FF);
  control.Add(u"Labels.Colors.Text", std::move(blue));

  TRukStyle style(TRukStyles::Label);
  EXPECT_EQ(style.Color(5), 0xFF000000u);
  style.SetControlCollection([&] { return &control; });
  // Slot 5 is Labels.Colors.Text. The control's collection outranks the root, and the style's own
  // collection outranks both.
  EXPECT_EQ(style.Color(5), 0xFF0000FFu);
  style.SetCollection(&own);
  EXPECT_EQ(style.Color(5), 0xFFFF0000u);
  // An ID found nowhere leaves the local value.
  style.Slot(5).SetID(u"No.Such.Color");
  static_cast<TRukResourceColor&>(style.Slot(5).Local()).SetValue(0xFF00FF00);
  EXPECT_EQ(style.Color(5), 0xFF00FF00u);
  // Detaches both collections before the test ends.
  style.SetCollection(nullptr);
  style.SetControlCollection(nullptr);
}

// A collection freed while a style still uses it: the style goes back to the
// root and is told to repaint; freeing the style afterwards touches nothing.
TEST_F(RootCollection, StyleOutlivesItsOwnCollection) {
  root_.LoadSkin(false);
  auto own = std::make_unique<TRukResourceCollection>();
  auto red = std::make_unique<TRukResourceColor>();
  red->SetValue(0xFFFF0000);
  own->Add(u"Labels.Colors.Text", std::move(red));
  TRukStyle style(TRukStyles::Label);
  int changes = 0;
  style.OnChanged = [&] { ++changes; };
  style.SetCollection(own.get());
  EXPECT_EQ(style.Color(5), 0xFFFF0000u);
  own.reset();
  // Freeing the collection notifies the style once and returns it to the root, whose value applies
  // again.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(&style.Collection(), &root_);
  EXPECT_EQ(style.Color(5), 0xFF000000u);
}

namespace {
double Luminance(uint32_t argb) {
  auto channel = [](uint32_t value) {
    const double c = (value & 0xFF) / 255.0;
    // Converts an 8-bit sRGB channel to linear light before the weighted sum.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(argb >> 16) + 0.7152 * channel(argb >> 8) + 0.0722 * channel(argb);
}
double Contrast(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Ratio of the lighter to the darker luminance, each plus 0.05. Black on white gives 1.05 / 0.05
  // = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// A premultiplied pixel laid over an opaque background.
uint32_t Over(uint32_t pixel, uint32_t background) {
  const uint32_t alpha = pixel >> 24;
  uint32_t out = 0xFF000000;
  for (int shift : {0, 8, 16})
    out |= (((pixel >> shift) & 0xFF) + ((background >> shift) & 0xFF) * (255 - alpha) / 255) << shift;
  return out;
}
// The strongest contrast any pixel of the frame makes with the background.
double FrameContrast(TRukSkinImage& image, int32_t frame, uint32_t background) {
  const TRukRect r = image.GetFrameRect(frame);
  const uint32_t* bits = image.PixelsForRead();
  // 1 is the lowest possible ratio, so a fully transparent frame reports 1.
  double most = 1;
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x)
      most = std::max(most, Contrast(Over(bits[y * image.Width() + x], background), background));
  return most;
}
}  // namespace

// What the wizard needs to be read and used, in both skins and at every
// density they are drawn for: texts 4.5:1 against the backgrounds, the
// outlines and marks of enabled check boxes and radio buttons 3:1 (their
// disabled frames need not), an edit's frame 3:1.
TEST(SkinFiles, TextsOutlinesAndMarksHaveEnoughContrast) {
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    TRukResourceCollection skin;
    LoadSkinFile(skin, dark);
    auto color = [&](const char16_t* id) { return skin.Find<TRukResourceColor>(id)->Value(); };
    // All texts and marks are measured against this one background colour.
    const uint32_t background = color(u"Common.Colors.Background1");
    for (const char16_t* text : {u"Labels.Colors.Text", u"Labels.Colors.TextHyperlink", u"EditBox.Colors.Text"})
      EXPECT_GE(Contrast(color(text), background), 4.5) << rukToUtf8(text);
    EXPECT_GE(Contrast(color(u"EditBox.Colors.Border"), color(u"EditBox.Colors.Content")), 3.0);
    struct TBox {
      const char16_t* ID;
      std::vector<int32_t> Frames;  // enabled ones: unchecked, checked (and grayed) in each state
    };
    for (const TBox& box : {TBox{u"Buttons.Textures.CheckBox", {0, 1, 2, 4, 5, 6, 8, 9, 10}},
                            TBox{u"Buttons.Textures.RadioBox", {0, 1, 2, 4, 5, 6}}}) {
      auto& texture = *skin.Find<TRukResourceTexture>(box.ID);
      for (int32_t dpi : {96, 144, 192}) {
        TRukSkinImage& image = texture.Image(dpi);
        // Over treats pixels as premultiplied, so the image is marked that way before its pixels
        // are read.
        image.SetPremultiplied(true);
        for (int32_t frame : box.Frames)
          EXPECT_GE(FrameContrast(image, frame, background), 3.0) << rukToUtf8(box.ID) << " frame " << frame << " at " << dpi;
      }
    }
  }
}
