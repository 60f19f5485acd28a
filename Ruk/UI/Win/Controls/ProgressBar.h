#pragma once
// A horizontal progress bar from 0 to Max.
#include "Ruk/UI/Win/Control.h"

class TRukProgressBar : public TRukControl {
 public:
  void SetPosition(double position);
  double Position() const { return position_; }
  void SetMax(double max) { max_ = max > 0 ? max : 1; Invalidate(); }

 protected:
  void Paint(HDC dc) override;

 private:
  double position_ = 0;
  double max_ = 100;
};
