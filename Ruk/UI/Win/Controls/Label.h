#pragma once
// A text label: transparent over its parent, optional word wrap, alignment.
#include "Ruk/UI/Win/Control.h"

enum class TRukTextAlign { Left, Center, Right };

class TRukLabel : public TRukControl {
 public:
  TRukLabel();
  void SetWordWrap(bool wrap) { wordWrap_ = wrap; Invalidate(); }
  bool WordWrap() const { return wordWrap_; }
  void SetAlignment(TRukTextAlign align) { align_ = align; Invalidate(); }
  void SetVerticalCenter(bool center) { verticalCenter_ = center; Invalidate(); }
  // Height the caption needs at the control's width (pixels).
  int TextHeight();

 protected:
  void Paint(HDC dc) override;
  UINT DrawFlags() const;

 private:
  bool wordWrap_ = false;
  bool verticalCenter_ = false;
  TRukTextAlign align_ = TRukTextAlign::Left;
};
