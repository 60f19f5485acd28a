#pragma once
// What the text layout needs of a canvas to draw on: its font and the
// measurer of that font, visibility and clipping, colours, and three
// primitives. The Windows canvas implements it with GDI.
#include <span>
#include <string_view>

#include "Ruk/Base/Geometry.h"
#include "Ruk/UI/TextLayout/TextColors.h"
#include "Ruk/UI/TextLayout/TextFont.h"

class IRukTextCanvas {
 public:
  virtual ~IRukTextCanvas() = default;

  virtual const TRukTextFont& Font() const = 0;
  virtual IRukTextMeasurer& Measurer() = 0;

  virtual bool RectVisible(const TRukRect& rect) = 0;
  // Saves the clipping, narrows it to rect and moves the origin by offset
  // until EndClip; true when something of rect remains visible.
  virtual bool BeginClip(const TRukRect& rect, TRukPoint offset) = 0;
  virtual void EndClip() = 0;

  // 0x00BBGGRR of any colour, system colours included.
  virtual uint32_t ColorToRGB(TRukColor color) = 0;

  // Characters at the left and top of rect, each advancing by its width; the
  // rect is filled with fill first unless fill is clNone.
  virtual void DrawCharacters(const TRukTextFont& font, const TRukRect& rect, std::u16string_view characters,
                              std::span<const int> widths, TRukColor color, TRukColor fill) = 0;
  virtual void FillRect(const TRukRect& rect, TRukColor color) = 0;
  // A blank clipped to rect, so that underlining continues across a space.
  virtual void DrawClippedBlank(const TRukTextFont& font, const TRukRect& rect, TRukColor color) = 0;
};

// Keeps a canvas clipped (and its origin moved) for one scope.
class TRukTextCanvasClip {
 public:
  TRukTextCanvasClip(IRukTextCanvas& canvas, const TRukRect& rect, TRukPoint offset)
      : canvas_(canvas), visible_(canvas.BeginClip(rect, offset)) {}
  ~TRukTextCanvasClip() { canvas_.EndClip(); }
  TRukTextCanvasClip(const TRukTextCanvasClip&) = delete;
  TRukTextCanvasClip& operator=(const TRukTextCanvasClip&) = delete;
  bool Visible() const { return visible_; }

 private:
  IRukTextCanvas& canvas_;
  bool visible_;
};
