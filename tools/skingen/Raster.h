#pragma once
// A small anti-aliased rasteriser for the skins' source art: shapes are
// tested at 4 x 4 samples per pixel and composited in straight alpha.
#include <cstdint>
#include <functional>
#include <vector>

struct TArgb {
  double A = 0, R = 0, G = 0, B = 0;  // 0..1
};

TArgb Argb(uint32_t value);

class TRaster {
 public:
  // `scale` pixels per unit of the shapes' coordinates, which are given at
  // 96 DPI: the same art drawn for 144 DPI has a scale of 1.5.
  TRaster(int width, int height, double scale = 1);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Composites `color` over every pixel as far as `inside` covers it.
  void Fill(const std::function<bool(double x, double y)>& inside, TArgb color, int left = 0, int top = 0,
            int right = -1, int bottom = -1);
  void FillRoundRect(double x0, double y0, double x1, double y1, double radius, TArgb color);
  // A ring of `width` inside the round rectangle's edge.
  void StrokeRoundRect(double x0, double y0, double x1, double y1, double radius, double width, TArgb color);
  void FillCircle(double cx, double cy, double r, TArgb color);
  void StrokeCircle(double cx, double cy, double r, double width, TArgb color);
  void Line(double x0, double y0, double x1, double y1, double width, TArgb color);
  void Triangle(double x0, double y0, double x1, double y1, double x2, double y2, TArgb color);
  // A vertical gradient inside a round rectangle.
  void GradientRoundRect(double x0, double y0, double x1, double y1, double radius, TArgb top, TArgb bottom);

  // Pixels as premultiplied 0xAARRGGBB.
  std::vector<uint32_t> Premultiplied() const;
  // Copies another raster to (x, y).
  void Paste(const TRaster& source, int x, int y);

 private:
  void Blend(int x, int y, TArgb color, double coverage);
  int width_, height_;
  double scale_;
  std::vector<TArgb> pixels_;
};

bool InRoundRect(double x, double y, double x0, double y0, double x1, double y1, double radius);
