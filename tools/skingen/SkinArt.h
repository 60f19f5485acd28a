#pragma once
// The two skins' palettes, their textures and their resource items.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Ruk/UI/Graphics/SkinImage.h"
#include "Ruk/UI/Skins/ResourceCollection.h"

struct TSkinPalette {
  bool Dark = false;
  uint32_t Accent, AccentHover, AccentPressed;
  uint32_t Background1, Background2, Border1, Border2;
  uint32_t Text, TextDisabled, Hyperlink;
  uint32_t Face, FaceHover, FacePressed, FaceDisabled;
  uint32_t Frame, FrameHover, FrameDisabled;
  uint32_t Glyph, GlyphDisabled;
  uint32_t Track, Thumb, ThumbHover, ThumbPressed;
  uint32_t Info, Warning, Error, Ok;
};

const TSkinPalette& LightPalette();
const TSkinPalette& DarkPalette();

struct TTexture {
  std::u16string ID;
  std::unique_ptr<TRukSkinImage> Image;
};

// The densities each texture is drawn for: the nearest is picked, the rest
// scaled from it.
inline constexpr int kSkinDpis[] = {96, 144, 192};

// Every texture of a skin, drawn from the shapes in TextureArt.cpp for a
// density, with margins and content offsets to match.
std::vector<TTexture> DrawTextures(const TSkinPalette& palette, int dpi);

// The complete skin: colours, fonts, margins, integers and the textures.
void BuildSkin(const TSkinPalette& palette, TRukResourceCollection& skin);
