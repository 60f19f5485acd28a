#pragma once
// Integer geometry shared by the library (INI rectangles, controls), laid out like the Win32 POINT,
// SIZE and RECT so that the Windows code converts them member by member.
// A rectangle holds its left and top edge and excludes its right and bottom.
#include <algorithm>

struct TRukPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TRukPoint&, const TRukPoint&) = default;
};

struct TRukSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TRukSize&, const TRukSize&) = default;
};

struct TRukRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  static TRukRect FromBounds(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
  }
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(TRukPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  void Offset(int dx, int dy) {
    Left += dx;
    Right += dx;
    Top += dy;
    Bottom += dy;
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  TRukRect United(const TRukRect& other) const {
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) return other;
    return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
            std::max(Bottom, other.Bottom)};
  }
  TRukRect Intersected(const TRukRect& other) const {
    TRukRect r{std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
               std::min(Bottom, other.Bottom)};
    return r.IsEmpty() ? TRukRect{} : r;
  }
  friend bool operator==(const TRukRect&, const TRukRect&) = default;
};

// Four distances from the edges of a rectangle.
struct TRukMargins {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool IsZero() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
  friend bool operator==(const TRukMargins&, const TRukMargins&) = default;
};
