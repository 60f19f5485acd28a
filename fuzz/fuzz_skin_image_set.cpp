// Image sets: images separated by "NEXT", with their densities.
#include <cstddef>
#include <cstdint>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/UI/Graphics/SkinImageSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TRukReadOnlyMemoryStream stream(data, size);
  TRukSkinImageSet set;
  try {
    set.LoadFromStream(stream);
    // The set is asked for densities below, at and above 96.
    for (int32_t dpi : {72, 96, 168, 480}) {
      TRukSkinImage& image = set.Get(dpi);
      // An image is prepared for drawing frame 0 only if it has at most 1,048,576 pixels, for
      // example 1024 by 1024.
      if (static_cast<int64_t>(image.Width()) * image.Height() <= (1 << 20)) image.PrepareDraw(rukRect(0, 0, 9, 9), 0);
    }
    TRukMemoryStream out;
    set.SaveToStream(out);
  } catch (const ERukException&) {
  }
  return 0;
}
