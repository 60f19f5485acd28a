#include <algorithm>

#include "Ruk/UI/Graphics/Geometry.h"
#include "Ruk/UI/Skins/SkinResources.h"

namespace {
TRukMargins ScaleMargins(const TRukMargins& m, int32_t from, int32_t to) {
  return {rukScaleValue(m.Left, to, from), rukScaleValue(m.Top, to, from), rukScaleValue(m.Right, to, from),
          rukScaleValue(m.Bottom, to, from)};
}
}  // namespace

std::unique_ptr<TRukSkinImage> rukScaleSkinImage(TRukSkinImage& source, int32_t fromDpi, int32_t toDpi) {
  auto scaled = std::make_unique<TRukSkinImage>();
  scaled->Assign(source);
  if (source.Empty() || fromDpi == toDpi) return scaled;
  bool horizontal = source.Layout() == TRukSkinImageLayout::Horizontal;
  int32_t frames = source.FrameCount();
  TRukRect frame = source.GetFrameRect(0);
  int32_t frameWidth = std::max(1, rukScaleValue(frame.Width(), toDpi, fromDpi));
  int32_t frameHeight = std::max(1, rukScaleValue(frame.Height(), toDpi, fromDpi));
  int32_t width = horizontal ? frameWidth * frames : frameWidth;
  int32_t height = horizontal ? frameHeight : frameHeight * frames;

  const uint32_t* from = source.PixelsForRead();
  TRukAlphaFormat format = source.AlphaFormat();
  bool premultiplied = source.Premultiplied();
  scaled->BeginUpdate();
  scaled->SetSize(width, height);
  uint32_t* to = scaled->PixelsForWrite();
  // Nearest sample of each target pixel's centre, frame by frame, so that no
  // frame bleeds into its neighbour.
  for (int32_t f = 0; f < frames; ++f) {
    TRukRect src = source.GetFrameRect(f);
    int32_t ox = horizontal ? f * frameWidth : 0, oy = horizontal ? 0 : f * frameHeight;
    for (int32_t y = 0; y < frameHeight; ++y) {
      int32_t sy = src.Top + static_cast<int32_t>((2 * y + 1) * int64_t{src.Height()} / (2 * frameHeight));
      for (int32_t x = 0; x < frameWidth; ++x) {
        int32_t sx = src.Left + static_cast<int32_t>((2 * x + 1) * int64_t{src.Width()} / (2 * frameWidth));
        to[(oy + y) * static_cast<size_t>(width) + ox + x] = from[sy * static_cast<size_t>(source.Width()) + sx];
      }
    }
  }
  scaled->SetPixelFormat(format, premultiplied);
  scaled->SetFrameCount(frames);
  scaled->SetMargins(ScaleMargins(source.Margins(), fromDpi, toDpi));
  scaled->SetContentOffsets(ScaleMargins(source.ContentOffsets(), fromDpi, toDpi));
  TRukFivePartStops stops = source.FivePartStops();
  scaled->SetFivePartStops({rukScaleValue(stops.A, toDpi, fromDpi), rukScaleValue(stops.B, toDpi, fromDpi),
                            rukScaleValue(stops.C, toDpi, fromDpi), rukScaleValue(stops.D, toDpi, fromDpi)});
  scaled->EndUpdate();
  return scaled;
}
