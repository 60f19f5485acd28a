#pragma once
// Check box and radio button: a box or circle with the caption beside it.
// A radio button unchecks the other radio buttons of its parent.
#include "Ruk/UI/Win/Control.h"

class TRukCheckBox : public TRukControl {
 public:
  TRukCheckBox();
  bool Checked() const { return checked_; }
  // Changing the state by code runs no click handler.
  virtual void SetChecked(bool checked);

 protected:
  void Paint(HDC dc) override;
  void Click() override;
  bool KeyDown(WPARAM key) override;
  virtual bool Round() const { return false; }
  virtual void Toggle() { SetChecked(!checked_); }

 private:
  bool checked_ = false;
};

class TRukRadioBox : public TRukCheckBox {
 public:
  void SetChecked(bool checked) override;

 protected:
  bool Round() const override { return true; }
  void Toggle() override { SetChecked(true); }
};
