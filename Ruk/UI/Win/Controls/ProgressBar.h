#pragma once
// A horizontal progress bar from 0 to Max, drawn from the skin's progress
// texture (frame 0 the track, frame 1 the bar).
#include "Ruk/UI/Skins/Style.h"
#include "Ruk/UI/Win/Control.h"

class TRukProgressBar : public TRukControl {
 public:
  TRukProgressBar();
  void SetPosition(double position);
  double Position() const { return position_; }
  void SetMax(double max) { max_ = max > 0 ? max : 1; Invalidate(); }
  TRukStyle& Style() { return style_; }

 protected:
  void Paint(HDC dc) override;

 private:
  void PaintPlain(HDC dc, const RECT& r, int done);

  double position_ = 0;
  double max_ = 100;
  TRukStyle style_{TRukStyles::ProgressBar};
};
