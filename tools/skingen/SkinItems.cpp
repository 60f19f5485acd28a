// Colours, fonts, margins and integers of the two skins, with the textures.
#include "SkinArt.h"

namespace {
// Each method builds one resource, fills it and adds it to the collection under the given id. The
// builder holds only a reference, so the collection must outlive it.
class TSkinBuilder {
 public:
  explicit TSkinBuilder(TRukResourceCollection& skin) : skin_(skin) {}

  // Stores the ARGB value itself, with alpha in the top byte as in the palettes' entries.
  // ColorRef, by contrast, stores no value.
  void Color(const char16_t* id, uint32_t value) {
    auto color = std::make_unique<TRukResourceColor>();
    color->SetValue(value);
    skin_.Add(id, std::move(color));
  }
  // Only the target's id is set on the resource, with no value of its own. For example,
  // Labels.Colors.Text carries just the id Common.Colors.Text.
  void ColorRef(const char16_t* id, const char16_t* target) {
    auto color = std::make_unique<TRukResourceColor>();
    color->SetID(target);
    skin_.Add(id, std::move(color));
  }
  // Every font made here gets the same face and size, and only the colour passed in differs. The
  // FontRef entries then derive from these fonts.
  void Font(const char16_t* id, uint32_t color) {
    auto font = std::make_unique<TRukResourceFont>();
    font->Local().Name = u"Segoe UI";
    font->Local().Size = 9;
    font->Local().Color = color;
    skin_.Add(id, std::move(font));
  }
  // A font that refers to another and overrides its colour or its style.
  void FontRef(const char16_t* id, const char16_t* target, std::optional<uint32_t> color = {},
               std::optional<uint32_t> style = {}) {
    auto font = std::make_unique<TRukResourceFont>();
    font->SetID(target);
    // The mask starts empty and gains fvColor or fvStyle only for the arguments given.
    // Common.Fonts.Bold sets fvStyle alone, while Popup.Fonts.Default passes neither and keeps the
    // mask at 0.
    font->AssignedValues = 0;
    if (color) {
      font->Local().Color = *color;
      font->AssignedValues |= fvColor;
    }
    if (style) {
      font->Local().Style = *style;
      font->AssignedValues |= fvStyle;
    }
    skin_.Add(id, std::move(font));
  }
  void Margins(const char16_t* id, TRukMargins value) {
    auto margins = std::make_unique<TRukResourceMargins>();
    margins->Local = value;
    skin_.Add(id, std::move(margins));
  }
  void Integer(const char16_t* id, int32_t value) {
    auto integer = std::make_unique<TRukResourceInteger>();
    integer->Local = value;
    skin_.Add(id, std::move(integer));
  }
  // One picture per density, in the order of `kSkinDpis`.
  void Texture(const std::u16string& id, const std::vector<const TRukSkinImage*>& images) {
    auto texture = std::make_unique<TRukResourceTexture>();
    // Image i is filed under density kSkinDpis[i]. The images must therefore be ordered as the
    // densities are and must not outnumber them.
    for (size_t i = 0; i < images.size(); ++i) texture->LocalImages().Add(kSkinDpis[i], *images[i]);
    skin_.Add(id, std::move(texture));
  }

 private:
  // Not owned; every Add goes straight into the caller's collection.
  TRukResourceCollection& skin_;
};
}  // namespace

// Texts keep 4.5:1 to what they are drawn on; the outlines, marks and
// thumbs of enabled controls keep 3:1 (disabled ones need not).
const TSkinPalette& LightPalette() {
  // Built once, on the first call, as a function-local static, so the returned reference stays
  // valid for the rest of the program.
  static const TSkinPalette palette{
      .Dark = false,
      .Accent = 0xFFC2741F, .AccentHover = 0xFFB36A1C, .AccentPressed = 0xFFA35F18,
      .Background1 = 0xFFFFFFFF, .Background2 = 0xFFF3F3F3, .Border1 = 0xFFBCBCBC, .Border2 = 0xFFE0E0E0,
      .Text = 0xFF000000, .TextDisabled = 0xFF808080, .Hyperlink = 0xFFB35200,
      .Face = 0xFFF5F5F5, .FaceHover = 0xFFFBEBDA, .FacePressed = 0xFFF3D3B0, .FaceDisabled = 0xFFF0F0F0,
      .Frame = 0xFF8A8A8A, .FrameHover = 0xFFC2741F, .FrameDisabled = 0xFFD6D6D6,
      .Glyph = 0xFF505050, .GlyphDisabled = 0xFFB0B0B0,
      .Track = 0xFFEDEDED, .Thumb = 0xFF858585, .ThumbHover = 0xFF707070, .ThumbPressed = 0xFF5C5C5C,
      .Info = 0xFF2C7CD1, .Warning = 0xFFF2B705, .Error = 0xFFD83B3B, .Ok = 0xFF3A9D4B};
  return palette;
}

const TSkinPalette& DarkPalette() {
  // Has the same fields as LightPalette, with Dark set. BuildSkin checks Dark to add the hatch,
  // diagram and histogram colours and to pick the darker second bevel line.
  static const TSkinPalette palette{
      .Dark = true,
      .Accent = 0xFFAC671C, .AccentHover = 0xFFC27C30, .AccentPressed = 0xFFA46320,
      .Background1 = 0xFF262626, .Background2 = 0xFF2A2A2A, .Border1 = 0xFF4A4A4A, .Border2 = 0xFF383838,
      .Text = 0xFFF0F0F0, .TextDisabled = 0xFF8A8A8A, .Hyperlink = 0xFFE9A45A,
      .Face = 0xFF333333, .FaceHover = 0xFF3E3730, .FacePressed = 0xFF4A3B2B, .FaceDisabled = 0xFF2E2E2E,
      .Frame = 0xFF8C8C8C, .FrameHover = 0xFFAC671C, .FrameDisabled = 0xFF3C3C3C,
      .Glyph = 0xFFC8C8C8, .GlyphDisabled = 0xFF5E5E5E,
      .Track = 0xFF282828, .Thumb = 0xFF8C8C8C, .ThumbHover = 0xFFA0A0A0, .ThumbPressed = 0xFFB4B4B4,
      .Info = 0xFF4C9BE8, .Warning = 0xFFE8B020, .Error = 0xFFE05555, .Ok = 0xFF4FB35F};
  return palette;
}

// Fills skin from palette p in three passes. First come the Common colours and fonts, given by
// value. Then come each control's entries, most of them references back to the Common ones. Last
// comes every texture, drawn once per density in kSkinDpis.
void BuildSkin(const TSkinPalette& p, TRukResourceCollection& skin) {
  TSkinBuilder b(skin);
  b.Color(u"Common.Colors.Text", p.Text);
  b.Color(u"Common.Colors.TextDisabled", p.TextDisabled);
  b.Color(u"Common.Colors.Background1", p.Background1);
  b.Color(u"Common.Colors.Background2", p.Background2);
  b.Color(u"Common.Colors.Border1", p.Border1);
  b.Color(u"Common.Colors.Border2", p.Border2);
  b.Color(u"Common.Colors.Hyperlink", p.Hyperlink);
  b.Color(u"Common.Colors.Accent", p.Accent);
  // Hatch1 and Hatch2 exist only in the dark skin.
  if (p.Dark) {
    b.Color(u"Common.Colors.Hatch1", 0xFF2E2E2E);
    b.Color(u"Common.Colors.Hatch2", 0xFF363636);
  }
  // The base font carries the palette's text colour. Disabled and Bold below refer to it and
  // override one value each.
  b.Font(u"Common.Fonts.Default", p.Text);
  b.FontRef(u"Common.Fonts.Disabled", u"Common.Fonts.Default", 0xFF808080);
  b.FontRef(u"Common.Fonts.Bold", u"Common.Fonts.Default", std::nullopt, fsBold);
  b.Color(u"Bevels.Colors.Line1", p.Border1);
  // The second bevel line depends on the skin: 0xFF1E1E1E when dark and white when light.
  b.Color(u"Bevels.Colors.Line2", p.Dark ? 0xFF1E1E1E : 0xFFFFFFFF);

  b.ColorRef(u"Labels.Colors.Background", u"Common.Colors.Background1");
  b.ColorRef(u"Labels.Colors.TextHyperlink", u"Common.Colors.Hyperlink");
  b.ColorRef(u"Labels.Colors.Line1", u"Bevels.Colors.Line1");
  b.ColorRef(u"Labels.Colors.Line2", u"Bevels.Colors.Line2");
  b.Color(u"Labels.Colors.TextShadow", kRukColorNull);
  b.ColorRef(u"Labels.Colors.Text", u"Common.Colors.Text");
  b.ColorRef(u"Labels.Colors.TextDisabled", u"Common.Colors.TextDisabled");

  // All button text states refer to the same Common colour; only the disabled state differs.
  b.ColorRef(u"Buttons.Colors.Text", u"Common.Colors.Text");
  b.ColorRef(u"Buttons.Colors.TextHover", u"Common.Colors.Text");
  b.ColorRef(u"Buttons.Colors.TextPressed", u"Common.Colors.Text");
  b.ColorRef(u"Buttons.Colors.TextDisabled", u"Common.Colors.TextDisabled");

  // An edit's frame is what shows where to type: it needs the contrast of
  // the controls' outlines, which the plain borders of panels do not.
  b.Color(u"EditBox.Colors.Border", p.Frame);
  b.ColorRef(u"EditBox.Colors.BorderFocused", u"Common.Colors.Accent");
  b.ColorRef(u"EditBox.Colors.Content", u"Common.Colors.Background1");
  b.ColorRef(u"EditBox.Colors.ContentDisabled", u"Common.Colors.Background2");
  b.ColorRef(u"EditBox.Colors.Text", u"Common.Colors.Text");
  b.ColorRef(u"EditBox.Colors.TextDisabled", u"Common.Colors.TextDisabled");
  b.ColorRef(u"EditBox.Colors.ButtonText", u"Common.Colors.Text");
  b.ColorRef(u"EditBox.Colors.ButtonTextHover", u"Common.Colors.Accent");
  b.ColorRef(u"EditBox.Colors.ButtonTextPressed", u"Common.Colors.Accent");
  b.ColorRef(u"EditBox.Colors.ButtonTextDisabled", u"Common.Colors.TextDisabled");

  b.ColorRef(u"Hint.Colors.Border", u"Common.Colors.Border1");
  b.ColorRef(u"Hint.Colors.Background1", u"Common.Colors.Background1");
  b.ColorRef(u"Hint.Colors.Background2", u"Common.Colors.Background2");
  b.ColorRef(u"Hint.Colors.Text", u"Common.Colors.Text");

  b.ColorRef(u"Popup.Colors.Border1", u"Common.Colors.Border1");
  b.Color(u"Popup.Colors.Border2", p.Background1);
  b.ColorRef(u"Popup.Colors.Item", u"Common.Colors.Background1");
  // Selected popup items and hovered tree rows share p.FaceHover by value, just as focused and
  // selected rows share p.FacePressed.
  b.Color(u"Popup.Colors.ItemSelected", p.FaceHover);
  b.FontRef(u"Popup.Fonts.Default", u"Common.Fonts.Default");
  b.FontRef(u"Popup.Fonts.Disabled", u"Common.Fonts.Disabled");
  b.FontRef(u"Popup.Fonts.Selected", u"Common.Fonts.Default");
  if (!p.Dark) b.Margins(u"Popup.Margins.Borders", {1, 1, 1, 1});  // superseded by the later item
  b.Margins(u"Popup.Margins.Borders", {2, 2, 2, 2});
  b.Margins(u"Popup.Margins.Borders.W11", {4, 4, 4, 4});
  b.Margins(u"Popup.Margins.CornerRadius", {0, 0, 0, 0});
  b.Margins(u"Popup.Margins.CornerRadius.W11", {8, 8, 8, 8});

  b.ColorRef(u"TreeList.Colors.Grid", u"Common.Colors.Border2");
  b.Color(u"TreeList.Colors.GroupHeader", p.Background2);
  b.ColorRef(u"TreeList.Colors.GroupHeaderBorder", u"Common.Colors.Border1");
  b.Color(u"TreeList.Colors.IncSearch", p.AccentHover);
  b.ColorRef(u"TreeList.Colors.IncSearchText", u"Common.Colors.Text");
  b.ColorRef(u"TreeList.Colors.Row1", u"Common.Colors.Background1");
  b.ColorRef(u"TreeList.Colors.Row2", u"Common.Colors.Background1");
  b.Color(u"TreeList.Colors.RowFocused", p.FacePressed);
  b.ColorRef(u"TreeList.Colors.RowFocusedText", u"Common.Colors.Text");
  b.Color(u"TreeList.Colors.RowHovered", p.FaceHover);
  b.ColorRef(u"TreeList.Colors.RowHoveredText", u"Common.Colors.Text");
  b.Color(u"TreeList.Colors.RowSelected", p.FacePressed);
  b.Color(u"TreeList.Colors.RowSelectedInactive", p.Background2);
  b.ColorRef(u"TreeList.Colors.RowSelectedText", u"Common.Colors.Text");
  b.ColorRef(u"TreeList.Colors.RowSelectedTextInactive", u"Common.Colors.Text");
  // Keeps the accent's RGB and sets alpha to 0x60. For example, the light accent 0xFFC2741F gives
  // 0x60C2741F.
  b.Color(u"TreeList.Colors.SelectionRect", (p.Accent & 0x00FFFFFF) | 0x60000000);
  // Only fvColor is set, to p.TextDisabled; the rest is left to Common.Fonts.Default.
  b.FontRef(u"TreeList.Fonts.ColumnHeader", u"Common.Fonts.Default", p.TextDisabled);
  b.FontRef(u"TreeList.Fonts.GroupHeader", u"Common.Fonts.Bold");
  b.Margins(u"TreeList.Margins.GroupHeaderContentOffsets", {6, 2, 6, 2});
  b.Margins(u"TreeList.Margins.RowContentOffsets", {4, 1, 4, 1});

  b.Integer(u"ScrollBox.Integers.Size", 15);
  b.Integer(u"Popup.Integers.ItemHeight", 24);

  if (p.Dark) {
    // The two diagram controls of the library are dark-skinned as well.
    const uint32_t series[5] = {0xFFAC671C, 0xFF4C9BE8, 0xFF4FB35F, 0xFFE05555, 0xFFB07CD8};
    const char16_t* lines[5] = {u"Diagram.Colors.Line1", u"Diagram.Colors.Line2", u"Diagram.Colors.Line3",
                                u"Diagram.Colors.Line4", u"Diagram.Colors.Line5"};
    const char16_t* bars[5] = {u"Histogram.Colors.Bar1", u"Histogram.Colors.Bar2", u"Histogram.Colors.Bar3",
                               u"Histogram.Colors.Bar4", u"Histogram.Colors.Bar5"};
    for (int i = 0; i < 5; ++i) b.Color(lines[i], series[i]);
    // Bars keep the line's RGB at alpha 0xC0, so 0xFFAC671C becomes 0xC0AC671C.
    for (int i = 0; i < 5; ++i) b.Color(bars[i], (series[i] & 0x00FFFFFF) | 0xC0000000);
  }

  // densities[d][i] is texture i drawn at density kSkinDpis[d]. These vectors own the images until
  // BuildSkin returns, and Texture receives only raw pointers to them.
  std::vector<std::vector<TTexture>> densities;
  for (int dpi : kSkinDpis) densities.push_back(DrawTextures(p, dpi));
  // Indexing by the first density's list works because AllTextures adds the same textures in the
  // same order at every density. The loop regroups the images per texture, one per density, which
  // is the order Texture expects.
  for (size_t i = 0; i < densities[0].size(); ++i) {
    std::vector<const TRukSkinImage*> images;
    for (const auto& density : densities) images.push_back(density[i].Image.get());
    b.Texture(densities[0][i].ID, images);
  }
}
