#pragma once
// Integer rectangles and margins of the graphics layer (pixels, right and
// bottom exclusive).
#include <algorithm>
#include <cstdint>

struct TRukRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  bool operator==(const TRukRect&) const = default;
};

inline TRukRect rukRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return TRukRect{left, top, right, bottom};
}

inline TRukRect rukRectIntersect(const TRukRect& a, const TRukRect& b) {
  TRukRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
             std::min(a.Bottom, b.Bottom)};
  return r.IsEmpty() ? TRukRect{} : r;
}

inline TRukRect rukRectOffset(const TRukRect& r, int32_t dx, int32_t dy) {
  return TRukRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

struct TRukMargins {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool IsZero() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
  bool operator==(const TRukMargins&) const = default;
};

// Scales a length given at one density to another, rounding to nearest.
inline int32_t rukScaleValue(int32_t value, int32_t toDpi, int32_t fromDpi) {
  if (fromDpi <= 0) return value;
  int64_t scaled = static_cast<int64_t>(value) * toDpi;
  int64_t half = fromDpi / 2;
  return static_cast<int32_t>(scaled >= 0 ? (scaled + half) / fromDpi : -((-scaled + half) / fromDpi));
}
