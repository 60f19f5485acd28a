// Skin files: the XML items, their values, references and textures.
#include <cstddef>
#include <cstdint>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/UI/Skins/SkinFile.h"

// Each skin item is checked by its type: color and font values, margins at 144 dpi, and the
// texture at 144 dpi.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TRukReadOnlyMemoryStream stream(data, size);
  TRukResourceCollection skin;
  try {
    skin.LoadFromStream(stream);
    for (int i = 0; i < skin.Count(); ++i) {
      const TRukResource& resource = *skin.Item(i).Resource;
      if (auto* color = dynamic_cast<const TRukResourceColor*>(&resource)) color->Value();
      if (auto* font = dynamic_cast<const TRukResourceFont*>(&resource)) font->Value();
      if (auto* margins = dynamic_cast<const TRukResourceMargins*>(&resource)) margins->Value(144);
      if (auto* texture = dynamic_cast<const TRukResourceTexture*>(&resource)) {
        TRukSkinImage& image = texture->Images().Get(96);
        // The 144 dpi texture is made only when the 96 dpi image has at most 262,144 pixels, for
        // example 512 by 512. This keeps the cost of scaling within bounds.
        if (static_cast<int64_t>(image.Width()) * image.Height() <= (1 << 18)) texture->Image(144);
      }
    }
    TRukMemoryStream out;
    // The loaded collection is written back out, and this must end or throw the library's error.
    rukWriteSkinFile(skin, out);
  } catch (const ERukException&) {
  }
  return 0;
}
