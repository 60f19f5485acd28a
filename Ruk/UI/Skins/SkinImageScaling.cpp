#include <algorithm>
#include <cmath>
#include <vector>

#include "Ruk/UI/Graphics/Geometry.h"
#include "Ruk/UI/Skins/SkinResources.h"

namespace {
TRukMargins ScaleMargins(const TRukMargins& m, int32_t from, int32_t to) {
  return {rukScaleValue(m.Left, to, from), rukScaleValue(m.Top, to, from), rukScaleValue(m.Right, to, from),
          rukScaleValue(m.Bottom, to, from)};
}

// A stretch of pixels along one axis: its start and length.
struct TSpan {
  int32_t Start, Length;
};

// Each target pixel's source pixels and their weights: enlarging
// interpolates between the two nearest pixel centres (bilinear), shrinking
// averages the source pixels the target pixel covers (area).
struct TTap {
  int32_t Index;
  double Weight;
};

std::vector<std::vector<TTap>> Taps(int32_t sourceLength, int32_t targetLength) {
  std::vector<std::vector<TTap>> taps(targetLength);
  const double scale = static_cast<double>(targetLength) / sourceLength;
  for (int32_t t = 0; t < targetLength; ++t) {
    if (scale >= 1) {
      const double centre = std::clamp((t + 0.5) / scale - 0.5, 0.0, sourceLength - 1.0);
      const int32_t i = static_cast<int32_t>(centre);
      const double f = centre - i;
      taps[t].push_back({i, 1 - f});
      if (f > 0) taps[t].push_back({std::min(i + 1, sourceLength - 1), f});
      continue;
    }
    const double from = t / scale, to = (t + 1) / scale;
    for (int32_t i = static_cast<int32_t>(from); i < sourceLength && i < to; ++i) {
      const double covered = std::min(to, i + 1.0) - std::max(from, static_cast<double>(i));
      if (covered > 0) taps[t].push_back({i, covered / (to - from)});
    }
  }
  return taps;
}

// Resamples one part of a frame on premultiplied pixels, so that the colour
// of transparent pixels cannot bleed into their neighbours; parts are
// resampled apart, so no part bleeds into another.
void ResamplePart(const uint32_t* from, int32_t fromStride, TSpan fromX, TSpan fromY, uint32_t* to, int32_t toStride,
                  TSpan toX, TSpan toY) {
  if (fromX.Length <= 0 || fromY.Length <= 0 || toX.Length <= 0 || toY.Length <= 0) return;
  const auto columns = Taps(fromX.Length, toX.Length);
  const auto rows = Taps(fromY.Length, toY.Length);
  // Horizontal pass into four channels per pixel.
  std::vector<double> wide(static_cast<size_t>(fromY.Length) * toX.Length * 4);
  for (int32_t y = 0; y < fromY.Length; ++y) {
    const uint32_t* line = from + static_cast<size_t>(fromY.Start + y) * fromStride + fromX.Start;
    for (int32_t x = 0; x < toX.Length; ++x) {
      double* out = &wide[(static_cast<size_t>(y) * toX.Length + x) * 4];
      for (const TTap& tap : columns[x])
        for (int c = 0; c < 4; ++c) out[c] += ((line[tap.Index] >> (8 * c)) & 0xFF) * tap.Weight;
    }
  }
  for (int32_t y = 0; y < toY.Length; ++y) {
    uint32_t* line = to + static_cast<size_t>(toY.Start + y) * toStride + toX.Start;
    for (int32_t x = 0; x < toX.Length; ++x) {
      double sum[4] = {};
      for (const TTap& tap : rows[y])
        for (int c = 0; c < 4; ++c) sum[c] += wide[(static_cast<size_t>(tap.Index) * toX.Length + x) * 4 + c] * tap.Weight;
      const uint32_t alpha = static_cast<uint32_t>(std::clamp(std::lround(sum[3]), 0L, 255L));
      uint32_t pixel = alpha << 24;
      for (int c = 0; c < 3; ++c)
        pixel |= static_cast<uint32_t>(std::clamp(std::lround(sum[c]), 0L, static_cast<long>(alpha))) << (8 * c);
      line[x] = pixel;
    }
  }
}

// The three stretches of a length cut by two margins (each clamped to fit).
std::vector<TSpan> Cut(int32_t start, int32_t length, int32_t first, int32_t last) {
  first = std::clamp(first, 0, length);
  last = std::clamp(last, 0, length - first);
  return {{start, first}, {start + first, length - first - last}, {start + length - last, last}};
}
}  // namespace

std::unique_ptr<TRukSkinImage> rukScaleSkinImage(TRukSkinImage& source, int32_t fromDpi, int32_t toDpi) {
  auto scaled = std::make_unique<TRukSkinImage>();
  scaled->Assign(source);
  if (source.Empty() || fromDpi == toDpi) return scaled;
  TRukSkinImage work;  // premultiplied pixels of the source
  work.Assign(source);
  work.SetPremultiplied(true);
  bool horizontal = source.Layout() == TRukSkinImageLayout::Horizontal;
  int32_t frames = source.FrameCount();
  TRukRect frame = source.GetFrameRect(0);
  int32_t frameWidth = std::max(1, rukScaleValue(frame.Width(), toDpi, fromDpi));
  int32_t frameHeight = std::max(1, rukScaleValue(frame.Height(), toDpi, fromDpi));
  int32_t width = horizontal ? frameWidth * frames : frameWidth;
  int32_t height = horizontal ? frameHeight : frameHeight * frames;
  const TRukMargins margins = ScaleMargins(source.Margins(), fromDpi, toDpi);
  // A nine-part image is resampled part by part, so that its borders keep
  // to the scaled margins instead of smearing into the stretched middle.
  const bool ninePart = source.EffectiveSizing() == TRukSkinImageSizing::NinePart;
  const TRukMargins sourceMargins = ninePart ? source.Margins() : TRukMargins{};
  const TRukMargins targetMargins = ninePart ? margins : TRukMargins{};

  const uint32_t* from = work.PixelsForRead();
  scaled->BeginUpdate();
  scaled->SetSize(width, height);
  uint32_t* to = scaled->PixelsForWrite();
  for (int32_t f = 0; f < frames; ++f) {
    TRukRect src = source.GetFrameRect(f);
    int32_t ox = horizontal ? f * frameWidth : 0, oy = horizontal ? 0 : f * frameHeight;
    auto fromColumns = Cut(src.Left, src.Width(), sourceMargins.Left, sourceMargins.Right);
    auto fromRows = Cut(src.Top, src.Height(), sourceMargins.Top, sourceMargins.Bottom);
    auto toColumns = Cut(ox, frameWidth, targetMargins.Left, targetMargins.Right);
    auto toRows = Cut(oy, frameHeight, targetMargins.Top, targetMargins.Bottom);
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column)
        ResamplePart(from, source.Width(), fromColumns[column], fromRows[row], to, width, toColumns[column],
                     toRows[row]);
  }
  scaled->SetPixelFormat(work.AlphaFormat(), work.Premultiplied());
  scaled->SetFrameCount(frames);
  scaled->SetMargins(margins);
  scaled->SetContentOffsets(ScaleMargins(source.ContentOffsets(), fromDpi, toDpi));
  TRukFivePartStops stops = source.FivePartStops();
  scaled->SetFivePartStops({rukScaleValue(stops.A, toDpi, fromDpi), rukScaleValue(stops.B, toDpi, fromDpi),
                            rukScaleValue(stops.C, toDpi, fromDpi), rukScaleValue(stops.D, toDpi, fromDpi)});
  scaled->EndUpdate();
  return scaled;
}
