/*
 * Rasterises shapes given as predicates that test whether a point lies inside. Fill samples each
 * pixel 4 x 4 times in shape coordinates, which are pixel positions divided by scale, and blends
 * the colour by the fraction of samples that hit. Pixels are kept as straight-alpha doubles: Blend
 * composites each colour over them, and Premultiplied converts them to 0xAARRGGBB only at the end.
 * The shape methods differ only in the predicate they pass, and InRoundRect serves the filled
 * rectangle, the stroke and the gradient.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

TArgb Argb(uint32_t v) {
  // Splits 0xAARRGGBB into 0..1 channels, so 0x80FF0000 gives A = 128/255, R = 1, G = 0 and B = 0.
  return {((v >> 24) & 0xFF) / 255.0, ((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

TRaster::TRaster(int width, int height, double scale)
    : width_(width), height_(height), scale_(scale), pixels_(width * height) {}

void TRaster::Blend(int x, int y, TArgb c, double coverage) {
  // Blend ignores pixels off the raster and zero coverage.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
  TArgb& d = pixels_[y * width_ + x];
  double a = c.A * coverage;
  // Source-over in straight alpha: each colour is weighted by its alpha and then divided by the
  // resulting alpha. Half-covered opaque white over a transparent pixel gives outA = 0.5 and R =
  // 0.5 / 0.5 = 1.
  double outA = a + d.A * (1 - a);
  // A resulting alpha of 0 leaves the pixel as it is, which avoids dividing by zero.
  if (outA <= 0) return;
  d.R = (c.R * a + d.R * d.A * (1 - a)) / outA;
  d.G = (c.G * a + d.G * d.A * (1 - a)) / outA;
  d.B = (c.B * a + d.B * d.A * (1 - a)) / outA;
  d.A = outA;
}

void TRaster::Fill(const std::function<bool(double, double)>& inside, TArgb color, int left, int top, int right,
                   int bottom) {
  // A negative right or bottom means up to the raster's edge, and the box is then clipped to the
  // raster.
  if (right < 0) right = width_;
  if (bottom < 0) bottom = height_;
  constexpr int kSamples = 4;
  for (int y = std::max(0, top); y < std::min(height_, bottom); ++y)
    for (int x = std::max(0, left); x < std::min(width_, right); ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          if (inside((x + (sx + 0.5) / kSamples) / scale_, (y + (sy + 0.5) / kSamples) / scale_)) ++hits;
      Blend(x, y, color, hits / double(kSamples * kSamples));
    }
}

bool InRoundRect(double x, double y, double x0, double y0, double x1, double y1, double r) {
  if (x < x0 || x > x1 || y < y0 || y > y1) return false;
  // The radius is capped at half the width and half the height, so an oversized radius gives a
  // stadium or a circle.
  r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
  // The point is compared with its nearest point on the rectangle shrunk by r. Along the straight
  // edges that distance is 0, so only the corners are rounded.
  double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

void TRaster::FillRoundRect(double x0, double y0, double x1, double y1, double radius, TArgb color) {
  Fill([&](double x, double y) { return InRoundRect(x, y, x0, y0, x1, y1, radius); }, color);
}

void TRaster::StrokeRoundRect(double x0, double y0, double x1, double y1, double radius, double w, TArgb color) {
  Fill(
      [&](double x, double y) {
        // The inner edge is inset by w, and its radius shrinks by w but never below 0.
        return InRoundRect(x, y, x0, y0, x1, y1, radius) &&
               !InRoundRect(x, y, x0 + w, y0 + w, x1 - w, y1 - w, std::max(0.0, radius - w));
      },
      color);
}

void TRaster::FillCircle(double cx, double cy, double r, TArgb color) {
  Fill([&](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, color);
}

void TRaster::StrokeCircle(double cx, double cy, double r, double w, TArgb color) {
  Fill(
      [&](double x, double y) {
        double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        // The ring lies between r - w and r, so the stroke stays inside the circle.
        return d <= r && d >= r - w;
      },
      color);
}

void TRaster::Line(double x0, double y0, double x1, double y1, double w, TArgb color) {
  Fill(
      [&](double x, double y) {
        double dx = x1 - x0, dy = y1 - y0;
        // Projects the point onto the segment, clamped to its ends, which gives round caps.
        double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        double px = x0 + t * dx - x, py = y0 + t * dy - y;
        // w is the full width, so the distance is compared with (w/2)^2.
        return px * px + py * py <= w * w / 4;
      },
      color);
}

void TRaster::Triangle(double x0, double y0, double x1, double y1, double x2, double y2, TArgb color) {
  Fill(
      [&](double x, double y) {
        auto side = [&](double ax, double ay, double bx, double by) { return (bx - ax) * (y - ay) - (by - ay) * (x - ax); };
        double a = side(x0, y0, x1, y1), b = side(x1, y1, x2, y2), c = side(x2, y2, x0, y0);
        // Either winding works: the point is inside when all three edge cross products share a
        // sign, and a point on an edge counts as inside.
        return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
      },
      color);
}

void TRaster::GradientRoundRect(double x0, double y0, double x1, double y1, double radius, TArgb top,
                                TArgb bottom) {
  for (int row = 0; row < height_; ++row) {
    // Each row is filled separately in its own colour, with t the position of the row's centre
    // between y0 and y1. For y0 = 0, y1 = 10 and scale 1, row 4 gives t = 0.45. The divisor is at
    // least 1.
    double t = std::clamp(((row + 0.5) / scale_ - y0) / std::max(1.0, y1 - y0), 0.0, 1.0);
    TArgb c{top.A + (bottom.A - top.A) * t, top.R + (bottom.R - top.R) * t, top.G + (bottom.G - top.G) * t,
            top.B + (bottom.B - top.B) * t};
    Fill([&](double x, double y) { return InRoundRect(x, y, x0, y0, x1, y1, radius); }, c, 0, row, width_, row + 1);
  }
}

std::vector<uint32_t> TRaster::Premultiplied() const {
  std::vector<uint32_t> out(pixels_.size());
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const TArgb& p = pixels_[i];
    auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    uint32_t a = byte(p.A);
    out[i] = (a << 24) | (byte(p.R * p.A) << 16) | (byte(p.G * p.A) << 8) | byte(p.B * p.A);
    // A fully transparent pixel becomes 0 whatever its colour. Otherwise each colour byte is the
    // colour times alpha, rounded.
    if (a == 0) out[i] = 0;
  }
  return out;
}

void TRaster::Paste(const TRaster& source, int x, int y) {
  for (int sy = 0; sy < source.height_; ++sy)
    for (int sx = 0; sx < source.width_; ++sx)
      if (x + sx < width_ && y + sy < height_) pixels_[(y + sy) * width_ + x + sx] = source.pixels_[sy * source.width_ + sx];
}
