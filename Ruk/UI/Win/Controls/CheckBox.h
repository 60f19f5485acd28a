#pragma once
// Check box and radio button: the skin's box or circle with the caption
// beside it. A radio button unchecks the other radio buttons of its parent.
#include <memory>

#include "Ruk/UI/Skins/Style.h"
#include "Ruk/UI/Win/Control.h"

class TRukCheckBox : public TRukControl {
 public:
  TRukCheckBox();
  bool Checked() const { return checked_; }
  // Changing the state by code runs no click handler.
  virtual void SetChecked(bool checked);
  TRukStyle& Style() { return *style_; }
  // The texture frame for the current state: four states (normal, hover,
  // pressed, disabled) of the unchecked, then of the checked mark.
  int FrameIndex() const;

 protected:
  explicit TRukCheckBox(const std::vector<TRukStyleSlotDefinition>& style);
  void Paint(HDC dc) override;
  void Click() override;
  bool KeyDown(WPARAM key) override;
  virtual bool Round() const { return false; }
  virtual void Toggle() { SetChecked(!checked_); }

 private:
  void PaintPlainBox(HDC dc, const RECT& box);
  void PaintCaption(HDC dc, int left);

  bool checked_ = false;
  std::unique_ptr<TRukStyle> style_;
};

class TRukRadioBox : public TRukCheckBox {
 public:
  TRukRadioBox();
  void SetChecked(bool checked) override;

 protected:
  bool Round() const override { return true; }
  void Toggle() override { SetChecked(true); }
};
