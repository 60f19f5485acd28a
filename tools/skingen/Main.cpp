// vexalskingen OUTPUT_FOLDER: writes RukDefaultSkin.xml and
// RukDefaultSkinDark.xml, the light and the dark skin of the program.
#include <cstdio>
#include <string>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Skins/SkinFile.h"
#include "SkinArt.h"

namespace {
void WriteSkin(const TSkinPalette& palette, const std::string& path) {
  TRukResourceCollection skin;
  BuildSkin(palette, skin);
  TRukFileStream file(rukFromUtf8(path), fmCreate);
  rukWriteSkinFile(skin, file);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vexalskingen OUTPUT_FOLDER\n");
    return 2;
  }
  try {
    // Fixed compression, so that the files are the same on every run.
    rukSetSkinImageCompression(TRukImageCompression::Maximum);
    std::string folder = argv[1];
    WriteSkin(LightPalette(), folder + "/RukDefaultSkin.xml");
    WriteSkin(DarkPalette(), folder + "/RukDefaultSkinDark.xml");
  } catch (const ERukException& e) {
    std::fprintf(stderr, "vexalskingen: %s\n", e.what());
    return 1;
  }
  return 0;
}
