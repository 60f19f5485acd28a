// The skin-image reader in all its forms (chunked, fixed layouts, bitmaps),
// then everything a control does with a loaded image.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/UI/Graphics/SkinImage.h"

namespace {
constexpr int64_t kMostPixels = 1 << 22;  // larger pictures only cost time here

void Exercise(TRukSkinImage& image) {
  if (static_cast<int64_t>(image.Width()) * image.Height() > kMostPixels) return;
  for (int32_t i = 0; i < image.FrameCount() && i < 64; ++i) image.GetFrameState(i);
  image.PrepareDraw(rukRect(0, 0, 37, 23), 1);
  image.PrepareDraw(rukRect(-5, 3, 3, 90), image.FrameCount());
  image.HitTest(rukRect(0, 0, 40, 40), 7, 9);
  TRukMemoryStream out;
  image.SaveToStream(out);
  out.SetPosition(0);
  TRukSkinImage again;
  again.LoadFromStream(out);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TRukReadOnlyMemoryStream stream(data, size);
  TRukSkinImage image;
  try {
    image.LoadFromStream(stream);
    Exercise(image);
  } catch (const ERukException&) {
  }
  return 0;
}
