#pragma once
// A text label: transparent over its parent, optional word wrap, alignment;
// its text colours come from the skin's label style.
#include <memory>
#include <vector>

#include "Ruk/UI/Skins/Style.h"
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
  TRukStyle& Style() { return *style_; }
  // The caption's colour: the font colour when one is set, else the skin's.
  COLORREF TextColor() const;

 protected:
  explicit TRukLabel(const std::vector<TRukStyleSlotDefinition>& style);
  void Paint(HDC dc) override;
  UINT DrawFlags() const;

 private:
  bool wordWrap_ = false;
  bool verticalCenter_ = false;
  TRukTextAlign align_ = TRukTextAlign::Left;
  std::unique_ptr<TRukStyle> style_;
};
