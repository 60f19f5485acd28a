#pragma once
// A push button with hover, pressed, focused, default and disabled looks.
#include "Ruk/UI/Win/Control.h"

class TRukButton : public TRukControl {
 public:
  TRukButton();
  void SetDefault(bool isDefault) { default_ = isDefault; Invalidate(); }
  bool HandlesReturn() const override { return true; }

 protected:
  void Paint(HDC dc) override;
  bool KeyDown(WPARAM key) override;

 private:
  bool default_ = false;
};
