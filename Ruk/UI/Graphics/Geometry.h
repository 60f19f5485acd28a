#pragma once
// Rectangle helpers of the graphics layer (pixels, right and bottom exclusive).
#include <cstdint>

#include "Ruk/Base/Geometry.h"

inline TRukRect rukRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return TRukRect{left, top, right, bottom};
}

inline TRukRect rukRectIntersect(const TRukRect& a, const TRukRect& b) { return a.Intersected(b); }

inline TRukRect rukRectOffset(TRukRect r, int32_t dx, int32_t dy) {
  r.Offset(dx, dy);
  return r;
}

// Scales a length given at one density to another, rounding to nearest.
inline int32_t rukScaleValue(int32_t value, int32_t toDpi, int32_t fromDpi) {
  if (fromDpi <= 0) return value;
  int64_t scaled = static_cast<int64_t>(value) * toDpi;
  int64_t half = fromDpi / 2;
  return static_cast<int32_t>(scaled >= 0 ? (scaled + half) / fromDpi : -((-scaled + half) / fromDpi));
}
