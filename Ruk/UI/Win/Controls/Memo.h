#pragma once
// A multi-line text box over the system EDIT control (read-only when asked),
// with a vertical scroll bar, in the skin's edit colours.
#include "Ruk/UI/Win/Controls/CustomMemo.h"

class TRukMemo : public TRukCustomMemo {
 public:
  TRukMemo() = default;
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  void SetLines(const std::u16string& text) { SetCaption(text); }
  std::u16string Text();

 protected:
  void FillCreateParams(TCreateParams& params) override;
  bool ReflectedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  bool readOnly_ = true;
};
