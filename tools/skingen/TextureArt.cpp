// The source art of the skins' textures: every picture is drawn here from
// simple shapes in the palette's colours. Frames are stacked, one per state;
// the comment of each texture names its frames in order.
#include <functional>

#include "Raster.h"
#include "Ruk/UI/Graphics/Geometry.h"
#include "SkinArt.h"

namespace {
// Frame order used by ByState and by the frame loops below: 0 is normal, 1 hover, 2 pressed and 3
// disabled.
enum TState { kNormal, kHover, kPressed, kDisabled };

using TDrawFrame = std::function<void(TRaster&, int frame)>;

// The density the textures are being drawn for; the art itself is given at 96.
int gDpi = 96;

// Sizes are given at 96 DPI; the frames are drawn at the density's size.
std::unique_ptr<TRukSkinImage> Frames(int designWidth, int designHeight, int count, bool vertical,
                                      const TDrawFrame& draw) {
  // Each frame's pixel size is the 96-DPI design size scaled to gDpi by rukScaleValue. gDpi must
  // therefore already hold the target density, which DrawTextures sets.
  const int frameWidth = rukScaleValue(designWidth, gDpi, 96), frameHeight = rukScaleValue(designHeight, gDpi, 96);
  // Frames are laid side by side or stacked. For example, PushButton's 15 frames of 20 x 21 at 96
  // DPI make a strip 20 wide and 315 tall.
  int width = vertical ? frameWidth : frameWidth * count;
  int height = vertical ? frameHeight * count : frameHeight;
  TRaster all(width, height);
  for (int i = 0; i < count; ++i) {
    // Each frame gets its own raster with scale gDpi / 96.0, which is 1.5 at 144 DPI, so the draw
    // callbacks keep their 96-DPI coordinates. Frame i is pasted at offset i times the frame's
    // size.
    TRaster frame(frameWidth, frameHeight, gDpi / 96.0);
    draw(frame, i);
    all.Paste(frame, vertical ? 0 : i * frameWidth, vertical ? i * frameHeight : 0);
  }
  auto image = std::make_unique<TRukSkinImage>();
  image->SetSize(width, height);
  // The strip is handed over in premultiplied form, after SetSize has given the image its width
  // and height.
  std::vector<uint32_t> pixels = all.Premultiplied();
  std::copy(pixels.begin(), pixels.end(), image->PixelsForWrite());
  image->SetPixelFormat(TRukAlphaFormat::WithAlpha, true);
  // The layout and frame count tell the image how to split the strip back into count frames.
  image->SetLayout(vertical ? TRukSkinImageLayout::Vertical : TRukSkinImageLayout::Horizontal);
  image->SetFrameCount(count);
  return image;
}

// Picks one of four colours by state; any state value other than hover, pressed or disabled yields
// normal.
uint32_t ByState(const TSkinPalette& p, int state, uint32_t normal, uint32_t hover, uint32_t pressed,
                 uint32_t disabled) {
  (void)p;
  return state == kHover ? hover : state == kPressed ? pressed : state == kDisabled ? disabled : normal;
}

// Push button, 20 x 21 per frame, vertical, 15 frames: normal, hover,
// pressed, disabled, focused; the same five as the default button (accent
// frame); the same five as a checked toggle (accent face).
std::unique_ptr<TRukSkinImage> PushButton(const TSkinPalette& p, double radius) {
  auto image = Frames(20, 21, 15, true, [&](TRaster& r, int frame) {
    // Frame 7, for instance, is state 2 (pressed) of group 1, the default button: it gets the
    // pressed face and the accent frame.
    int state = frame % 5, group = frame / 5;
    // Focused frames are drawn as normal ones, with an inner accent ring added.
    bool focused = state == 4;
    int s = focused ? kNormal : state;
    uint32_t face = group == 2 ? ByState(p, s, p.Accent, p.AccentHover, p.AccentPressed, p.FaceDisabled)
                               : ByState(p, s, p.Face, p.FaceHover, p.FacePressed, p.FaceDisabled);
    // Default and checked buttons, and all focused frames, get the accent outline unless disabled.
    // Plain buttons use Frame, FrameHover, the accent when pressed, and FrameDisabled.
    uint32_t frameColor = group >= 1 || focused ? (s == kDisabled ? p.FrameDisabled : p.Accent)
                                                : ByState(p, s, p.Frame, p.FrameHover, p.Accent, p.FrameDisabled);
    // The outline is whatever of the outer rectangle shows around the face, which is drawn 1 pixel
    // inset on top. The inner radius is one less so the corners stay even.
    r.FillRoundRect(0, 0, 20, 21, radius, Argb(frameColor));
    r.FillRoundRect(1, 1, 19, 20, radius - 1, Argb(face));
    if (focused) r.StrokeRoundRect(2, 2, 18, 19, radius - 1.5, 1, Argb(p.Accent));
  });
  image->SetMargins({4, 4, 4, 4});
  image->SetContentOffsets({4, 3, 4, 3});
  return image;
}

void Check(TRaster& r, uint32_t color) {
  r.Line(3.2, 6.8, 5.6, 9.3, 1.7, Argb(color));
  r.Line(5.6, 9.3, 10.0, 3.8, 1.7, Argb(color));
}

// Check box, 13 x 13, 12 frames: unchecked, checked, grayed, each normal,
// hover, pressed, disabled.
std::unique_ptr<TRukSkinImage> CheckBox(const TSkinPalette& p) {
  return Frames(13, 13, 12, false, [&](TRaster& r, int frame) {
    // frame / 4 picks the mark (0 none, 1 check, 2 grayed square) and frame % 4 picks the state,
    // so frame 5 is a hovered checked box.
    int state = frame % 4, mark = frame / 4;
    uint32_t border = ByState(p, state, p.Frame, p.Accent, p.AccentPressed, p.FrameDisabled);
    uint32_t face = ByState(p, state, p.Background1, p.FaceHover, p.FacePressed, p.FaceDisabled);
    // An enabled checked box fills border and face alike with the accent and gets a white check.
    // The 0 passed for disabled is never used, because that state is excluded here, so a disabled
    // checked box keeps the plain disabled fill.
    if (mark == 1 && state != kDisabled) face = border = ByState(p, state, p.Accent, p.AccentHover, p.AccentPressed, 0);
    r.FillRoundRect(0, 0, 13, 13, 2.5, Argb(border));
    r.FillRoundRect(1, 1, 12, 12, 1.5, Argb(face));
    // The glyph is GlyphDisabled when disabled, white on the accent fill when checked, and the
    // accent on an unfilled grayed box.
    uint32_t glyph = state == kDisabled ? p.GlyphDisabled : mark == 1 ? 0xFFFFFFFF : p.Accent;
    if (mark == 1) Check(r, glyph);
    if (mark == 2) r.FillRoundRect(3.5, 3.5, 9.5, 9.5, 1, Argb(glyph));
  });
}

// Radio box, 13 x 13, 8 frames: unchecked, checked, each normal, hover,
// pressed, disabled.
std::unique_ptr<TRukSkinImage> RadioBox(const TSkinPalette& p) {
  return Frames(13, 13, 8, false, [&](TRaster& r, int frame) {
    int state = frame % 4;
    bool checked = frame >= 4;
    uint32_t border = ByState(p, state, p.Frame, p.Accent, p.AccentPressed, p.FrameDisabled);
    uint32_t face = ByState(p, state, p.Background1, p.FaceHover, p.FacePressed, p.FaceDisabled);
    // The outer circle shows as a 1-pixel ring around the face circle and turns to the accent when
    // checked and enabled. A radius-3 dot marks the check.
    r.FillCircle(6.5, 6.5, 6.5, Argb(checked && state != kDisabled ? p.Accent : border));
    r.FillCircle(6.5, 6.5, 5.5, Argb(face));
    if (checked) r.FillCircle(6.5, 6.5, 3, Argb(state == kDisabled ? p.GlyphDisabled : p.Accent));
  });
}

// Edit button (the "..." button inside an edit), 17 x 17, 4 frames.
std::unique_ptr<TRukSkinImage> EditButton(const TSkinPalette& p) {
  auto image = Frames(17, 17, 4, false, [&](TRaster& r, int state) {
    // The normal frame draws nothing, and the disabled frame is painted with colour 0, which has
    // zero alpha.
    if (state == kNormal) return;  // flat until hovered
    r.FillRoundRect(0, 0, 17, 17, 3, Argb(ByState(p, state, 0, p.FaceHover, p.FacePressed, 0)));
  });
  image->SetMargins({3, 3, 3, 3});
  return image;
}

// Progress bar, 9 x 9, 2 frames: track, bar.
std::unique_ptr<TRukSkinImage> ProgressBar(const TSkinPalette& p) {
  auto image = Frames(9, 9, 2, false, [&](TRaster& r, int frame) {
    if (frame == 0) {
      // Frame 0 is the track with a 1-pixel outline. Frame 1 is the bar, drawn at the same 1-pixel
      // inset so it sits inside the track's outline.
      r.FillRoundRect(0, 0, 9, 9, 3, Argb(p.Frame));
      r.FillRoundRect(1, 1, 8, 8, 2, Argb(p.Track));
    } else {
      r.FillRoundRect(1, 1, 8, 8, 2, Argb(p.Accent));
    }
  });
  // Margins are set here at design values; DrawTextures scales them to the density afterwards.
  image->SetMargins({4, 4, 4, 4});
  return image;
}

// Scroll bar track, 4 frames (normal, hover, pressed, disabled).
std::unique_ptr<TRukSkinImage> ScrollTrack(const TSkinPalette& p, bool horizontal) {
  // A horizontal track frame is 8 wide and 15 tall, and a vertical one is 15 wide and 8 tall.
  // Hover and pressed use Background2; normal and disabled use Track.
  auto image = Frames(horizontal ? 8 : 15, horizontal ? 15 : 8, 4, false, [&](TRaster& r, int state) {
    r.Fill([](double, double) { return true; }, Argb(state == kHover || state == kPressed ? p.Background2 : p.Track));
  });
  return image;
}

void Arrow(TRaster& r, double cx, double cy, int direction, uint32_t color) {
  // 0 left, 1 right, 2 up, 3 down.
  double s = 3;
  switch (direction) {
    case 0: r.Triangle(cx - s / 2, cy, cx + s / 2, cy - s, cx + s / 2, cy + s, Argb(color)); break;
    case 1: r.Triangle(cx + s / 2, cy, cx - s / 2, cy - s, cx - s / 2, cy + s, Argb(color)); break;
    case 2: r.Triangle(cx, cy - s / 2, cx - s, cy + s / 2, cx + s, cy + s / 2, Argb(color)); break;
    default: r.Triangle(cx, cy + s / 2, cx - s, cy - s / 2, cx + s, cy - s / 2, Argb(color)); break;
  }
}

// Scroll bar buttons, 15 x 15, 8 frames: first arrow (left or up) and second
// arrow (right or down), each normal, hover, pressed, disabled.
std::unique_ptr<TRukSkinImage> ScrollButtons(const TSkinPalette& p, bool horizontal) {
  return Frames(15, 15, 8, false, [&](TRaster& r, int frame) {
    // Frames 0 to 3 hold the first arrow and frames 4 to 7 the second. Vertical strips add 2,
    // turning left and right into up and down, so vertical frame 5 is a hovered down arrow.
    int state = frame % 4, direction = (horizontal ? 0 : 2) + frame / 4;
    if (state == kHover || state == kPressed)
      r.FillRoundRect(1, 1, 14, 14, 2, Argb(state == kHover ? p.ThumbHover : p.ThumbPressed));
    Arrow(r, 7.5, 7.5, direction, state == kDisabled ? p.GlyphDisabled : p.Glyph);
  });
}

// Scroll bar thumb, 4 frames, nine-part along its length.
std::unique_ptr<TRukSkinImage> ScrollThumb(const TSkinPalette& p, bool horizontal) {
  int w = horizontal ? 16 : 15, h = horizontal ? 15 : 16;
  auto image = Frames(w, h, 4, false, [&](TRaster& r, int state) {
    uint32_t color = ByState(p, state, p.Thumb, p.ThumbHover, p.ThumbPressed, p.FrameDisabled);
    // The thumb is inset 1 pixel at both ends and 4 across, for example from (1, 4) to (15, 11)
    // when horizontal. The 6-pixel margins lie only along its length.
    r.FillRoundRect(horizontal ? 1 : 4, horizontal ? 4 : 1, horizontal ? w - 1 : w - 4, horizontal ? h - 4 : h - 1,
                    3.5, Argb(color));
  });
  image->SetMargins(horizontal ? TRukMargins{6, 0, 6, 0} : TRukMargins{0, 6, 0, 6});
  return image;
}

// Size grip, 15 x 15, one frame of dots.
std::unique_ptr<TRukSkinImage> SizeGrip(const TSkinPalette& p) {
  auto image = Frames(15, 15, 1, false, [&](TRaster& r, int) {
    // Row r draws dots in columns 2 - r to 2, giving 1, 2 and 3 dots in a triangle toward the
    // lower right. The centres fall at 5.5, 9 and 12.5.
    for (int row = 0; row < 3; ++row)
      for (int col = 2 - row; col < 3; ++col) r.FillCircle(5.5 + col * 3.5, 5.5 + row * 3.5, 1, Argb(p.Glyph));
  });
  image->SetStretchMode(TRukSkinImageStretch::Center);
  return image;
}

// Tree-list column header, 20 x 20, 4 frames; a line on the right edge.
std::unique_ptr<TRukSkinImage> ColumnHeader(const TSkinPalette& p) {
  auto image = Frames(20, 20, 4, false, [&](TRaster& r, int state) {
    r.Fill([](double, double) { return true; },
           Argb(ByState(p, state, p.Background1, p.FaceHover, p.FacePressed, p.Background1)));
    // Drawn at 19.5 so a 1-wide line centres on the last pixel column or row. This gives a short
    // line on the right edge from y 3 to 17 and the full bottom edge.
    r.Line(19.5, 3, 19.5, 17, 1, Argb(p.Border1));
    r.Line(0, 19.5, 20, 19.5, 1, Argb(p.Border1));
  });
  image->SetMargins({2, 2, 2, 2});
  return image;
}

// Sorting arrow, 9 x 5, 2 frames: ascending, descending.
std::unique_ptr<TRukSkinImage> SortingArrow(const TSkinPalette& p) {
  // Frame 0 points up, with its apex at the top; frame 1 points down.
  auto image = Frames(9, 5, 2, false, [&](TRaster& r, int frame) {
    if (frame == 0)
      r.Triangle(0.5, 4.5, 4.5, 0.5, 8.5, 4.5, Argb(p.Glyph));
    else
      r.Triangle(0.5, 0.5, 4.5, 4.5, 8.5, 0.5, Argb(p.Glyph));
  });
  image->SetStretchMode(TRukSkinImageStretch::Center);
  return image;
}

// Expand button, 16 x 16, 4 frames: collapsed, expanded, each normal and hover.
std::unique_ptr<TRukSkinImage> ExpandButton(const TSkinPalette& p) {
  auto image = Frames(16, 16, 4, false, [&](TRaster& r, int frame) {
    // Odd frames are hover and are drawn in the accent. Frames 0 and 1 are the right-pointing
    // collapsed chevron; frames 2 and 3 are the downward expanded one.
    uint32_t color = frame % 2 ? p.Accent : p.Glyph;
    if (frame < 2) {
      r.Line(6, 4, 10, 8, 1.4, Argb(color));
      r.Line(10, 8, 6, 12, 1.4, Argb(color));
    } else {
      r.Line(4, 6, 8, 10, 1.4, Argb(color));
      r.Line(8, 10, 12, 6, 1.4, Argb(color));
    }
  });
  image->SetStretchMode(TRukSkinImageStretch::Center);
  return image;
}

// Validation-label icons, 16 x 16, 4 frames: information, warning, error, ok.
std::unique_ptr<TRukSkinImage> ValidationIcons(const TSkinPalette& p) {
  auto image = Frames(16, 16, 4, false, [&](TRaster& r, int frame) {
    TArgb white = Argb(0xFFFFFFFF);
    switch (frame) {
      case 0:
        r.FillCircle(8, 8, 7.5, Argb(p.Info));
        r.FillCircle(8, 4.5, 1.2, white);
        r.Line(8, 7, 8, 12, 2, white);
        break;
      case 1:
        // The triangle is every point with y up to 15 and y at least 2 |x - 8|. Its apex is at (8,
        // 0) and its base runs from x 0.5 to 15.5 at y 15.
        r.Fill([](double x, double y) { return y <= 15 && y >= 1 + 2 * std::abs(x - 8) - 1; }, Argb(p.Warning));
        r.Line(8, 5.5, 8, 10, 2, Argb(0xFF000000));
        r.FillCircle(8, 12.5, 1.1, Argb(0xFF000000));
        break;
      case 2:
        r.FillCircle(8, 8, 7.5, Argb(p.Error));
        r.Line(5, 5, 11, 11, 2, white);
        r.Line(11, 5, 5, 11, 2, white);
        break;
      default:
        r.FillCircle(8, 8, 7.5, Argb(p.Ok));
        r.Line(4.5, 8.2, 7, 10.7, 2, white);
        r.Line(7, 10.7, 11.5, 5.5, 2, white);
        break;
    }
  });
  image->SetStretchMode(TRukSkinImageStretch::Center);
  return image;
}

// A one-frame texture filled wholly with a single colour; margins default to zero.
std::unique_ptr<TRukSkinImage> Solid(int w, int h, uint32_t color, TRukMargins margins = {}) {
  auto image = Frames(w, h, 1, false, [&](TRaster& r, int) { r.Fill([](double, double) { return true; }, Argb(color)); });
  image->SetMargins(margins);
  return image;
}

// Popup separator, 8 x 7: a line across the middle.
std::unique_ptr<TRukSkinImage> Separator(const TSkinPalette& p) {
  auto image = Frames(8, 7, 1, false, [&](TRaster& r, int) { r.Line(0, 3.5, 8, 3.5, 1, Argb(p.Border1)); });
  image->SetMargins({2, 0, 2, 0});
  return image;
}

// Popup check mark and submenu arrow, 16 x 16, 2 frames: normal, disabled.
std::unique_ptr<TRukSkinImage> PopupGlyph(const TSkinPalette& p, bool arrow) {
  auto image = Frames(16, 16, 2, false, [&](TRaster& r, int frame) {
    uint32_t color = frame ? p.GlyphDisabled : p.Glyph;
    if (arrow) {
      Arrow(r, 8, 8, 1, color);
    } else {
      r.Line(4, 8.5, 7, 11.5, 1.6, Argb(color));
      r.Line(7, 11.5, 12.5, 5, 1.6, Argb(color));
    }
  });
  image->SetStretchMode(TRukSkinImageStretch::Center);
  return image;
}

// Slider thumb, 11 x 19, 4 frames; the Windows 11 form is a round knob.
std::unique_ptr<TRukSkinImage> SliderThumb(const TSkinPalette& p, bool round) {
  return Frames(round ? 19 : 11, 19, 4, false, [&](TRaster& r, int state) {
    // The knob form is 19 x 19: a Frame ring around a Background1 disc, with a state-coloured
    // centre that grows from radius 4.5 to 5.5 on hover. The other form is an 11 x 19 rounded bar
    // drawn wholly in the state colour.
    uint32_t color = ByState(p, state, p.Accent, p.AccentHover, p.AccentPressed, p.FrameDisabled);
    if (round) {
      r.FillCircle(9.5, 9.5, 9.5, Argb(p.Frame));
      r.FillCircle(9.5, 9.5, 8.5, Argb(p.Background1));
      r.FillCircle(9.5, 9.5, state == kHover ? 5.5 : 4.5, Argb(color));
    } else {
      r.FillRoundRect(0, 0, 11, 19, 3, Argb(color));
    }
  });
}

// Hint arrow, 9 x 5, one frame.
std::unique_ptr<TRukSkinImage> HintArrow(const TSkinPalette& p) {
  // A downward triangle across the full 9 x 5 frame, in Background2.
  auto image = Frames(9, 5, 1, false, [&](TRaster& r, int) { r.Triangle(0, 0, 4.5, 5, 9, 0, Argb(p.Background2)); });
  image->SetStretchMode(TRukSkinImageStretch::Center);
  return image;
}

// Scales each side from 96 DPI to gDpi, in the same way Frames scales the frame sizes.
TRukMargins Scaled(const TRukMargins& m) {
  return {rukScaleValue(m.Left, gDpi, 96), rukScaleValue(m.Top, gDpi, 96), rukScaleValue(m.Right, gDpi, 96),
          rukScaleValue(m.Bottom, gDpi, 96)};
}

// Every texture, its sizes, margins and offsets given at 96 DPI.
std::vector<TTexture> AllTextures(const TSkinPalette& p) {
  std::vector<TTexture> t;
  // The order of the add calls fixes each texture's index, which BuildSkin uses to match a texture
  // across densities. Builders used by several ids are called anew for each one.
  auto add = [&](const char16_t* id, std::unique_ptr<TRukSkinImage> image) { t.push_back({id, std::move(image)}); };
  add(u"Buttons.Textures.Button", PushButton(p, 3));
  add(u"Buttons.Textures.Button.W11", PushButton(p, 5));
  add(u"Buttons.Textures.CheckBox", CheckBox(p));
  add(u"Buttons.Textures.RadioBox", RadioBox(p));
  add(u"EditBox.Textures.Button", EditButton(p));
  add(u"ProgressBar.Texture", ProgressBar(p));
  add(u"ScrollBox.Textures.Horz.Background", ScrollTrack(p, true));
  add(u"ScrollBox.Textures.Vert.Background", ScrollTrack(p, false));
  add(u"ScrollBox.Textures.Horz.Buttons", ScrollButtons(p, true));
  add(u"ScrollBox.Textures.Vert.Buttons", ScrollButtons(p, false));
  add(u"ScrollBox.Textures.SizeGrip", SizeGrip(p));
  add(u"ScrollBox.Textures.Horz.Thumb", ScrollThumb(p, true));
  add(u"ScrollBox.Textures.Vert.Thumb", ScrollThumb(p, false));
  add(u"TreeList.Textures.ColumnHeader", ColumnHeader(p));
  add(u"TreeList.Textures.ColumnHeaderSortingArrow", SortingArrow(p));
  add(u"TreeList.Textures.GroupHeaderExpandButton", ExpandButton(p));
  add(u"TreeList.Textures.RowExpandButton", ExpandButton(p));
  add(u"Labels.Textures.Icons", ValidationIcons(p));
  add(u"Popup.Textures.ScrollBar", ScrollTrack(p, false));
  add(u"Popup.Textures.ScrollBarButtons", ScrollButtons(p, false));
  add(u"Popup.Textures.ScrollBarThumb", ScrollThumb(p, false));
  add(u"Popup.Textures.Gutter", Solid(4, 4, p.Background2));
  add(u"Popup.Textures.Separator", Separator(p));
  add(u"Popup.Textures.CheckMark", PopupGlyph(p, false));
  add(u"Popup.Textures.SubMenuArrow", PopupGlyph(p, true));
  add(u"Slider.Textures.Track", Solid(6, 4, p.Track, {2, 0, 2, 0}));
  add(u"Slider.Textures.Thumb", SliderThumb(p, false));
  add(u"Slider.Textures.Thumb.W11", SliderThumb(p, true));
  add(u"Hint.Textures.Arrow", HintArrow(p));
  return t;
}
}  // namespace

std::vector<TTexture> DrawTextures(const TSkinPalette& p, int dpi) {
  // gDpi is shared with Frames and Scaled, so it must be set before AllTextures runs. It is put
  // back to 96 afterwards.
  gDpi = dpi;
  std::vector<TTexture> t = AllTextures(p);
  for (TTexture& texture : t) {
    // Margins and content offsets were given at 96 DPI while drawing and are scaled here, once,
    // for the whole list.
    texture.Image->SetMargins(Scaled(texture.Image->Margins()));
    texture.Image->SetContentOffsets(Scaled(texture.Image->ContentOffsets()));
  }
  gDpi = 96;
  return t;
}
