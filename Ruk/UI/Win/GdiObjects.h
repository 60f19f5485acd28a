#pragma once
// Scoped GDI objects: brushes, pens, selections and an off-screen canvas.
#include <windows.h>

template <typename T>
class TRukGdiObject {
 public:
  explicit TRukGdiObject(T object) : object_(object) {}
  ~TRukGdiObject() {
    if (object_) DeleteObject(object_);
  }
  TRukGdiObject(const TRukGdiObject&) = delete;
  TRukGdiObject& operator=(const TRukGdiObject&) = delete;
  T Get() const { return object_; }

 private:
  T object_;
};

class TRukSolidBrush : public TRukGdiObject<HBRUSH> {
 public:
  explicit TRukSolidBrush(COLORREF color) : TRukGdiObject(CreateSolidBrush(color)) {}
};

class TRukPen : public TRukGdiObject<HPEN> {
 public:
  TRukPen(COLORREF color, int width = 1) : TRukGdiObject(CreatePen(PS_SOLID, width, color)) {}
};

// Selects an object into a device context for the life of the scope.
class TRukSelection {
 public:
  TRukSelection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~TRukSelection() { SelectObject(dc_, old_); }
  TRukSelection(const TRukSelection&) = delete;
  TRukSelection& operator=(const TRukSelection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A 32-bit off-screen bitmap to paint into, then copy at once.
class TRukMemoryCanvas {
 public:
  TRukMemoryCanvas(HDC reference, int width, int height);
  ~TRukMemoryCanvas();
  TRukMemoryCanvas(const TRukMemoryCanvas&) = delete;
  TRukMemoryCanvas& operator=(const TRukMemoryCanvas&) = delete;
  HDC Dc() const { return dc_; }
  void CopyTo(HDC target, int x = 0, int y = 0) const;

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  int width_, height_;
};

void rukFillRect(HDC dc, const RECT& rect, COLORREF color);
void rukFrameRect(HDC dc, const RECT& rect, COLORREF color);
