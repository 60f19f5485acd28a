#pragma once
// A multi-line text box over the system EDIT control (read-only when asked),
// with the skinned vertical scroll bar, in the skin's edit colours.
#include "Ruk/UI/Win/Controls/CustomMemo.h"

class TRukMemo : public TRukCustomMemo {
 public:
  TRukMemo() = default;
  // Takes effect when the window is created.
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  void SetLines(const std::u16string& text) { SetCaption(text); }
  std::u16string Text();

 protected:
  std::wstring InnerClassName() const override { return L"EDIT"; }
  DWORD InnerStyle() const override;

 private:
  bool readOnly_ = true;
};
