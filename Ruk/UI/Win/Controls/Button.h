#pragma once
// A push button drawn from the skin's button texture, with hover, pressed,
// focused, default and disabled looks.
#include "Ruk/UI/Skins/Style.h"
#include "Ruk/UI/Win/Control.h"

class TRukButton : public TRukControl {
 public:
  TRukButton();
  void SetDefault(bool isDefault) { default_ = isDefault; Invalidate(); }
  bool HandlesReturn() const override { return true; }
  TRukStyle& Style() { return style_; }
  // The texture frame for the current state: five states (normal, hover,
  // pressed, disabled, focused) of the plain, then of the default button.
  int FrameIndex() const;

 protected:
  void Paint(HDC dc) override;
  bool KeyDown(WPARAM key) override;

 private:
  void PaintPlain(HDC dc, const RECT& r);
  COLORREF TextColor() const;

  bool default_ = false;
  TRukStyle style_{TRukStyles::Button};
};
