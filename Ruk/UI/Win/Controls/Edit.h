#pragma once
// A single-line text box: the system EDIT control inside a skinned frame,
// with an optional button at its right end (for example "..." to browse).
#include <functional>

#include "Ruk/UI/Win/Control.h"

class TRukEdit : public TRukControl {
 public:
  TRukEdit();
  ~TRukEdit() override;
  std::u16string Text() const;
  void SetText(const std::u16string& text);
  void SetButtonCaption(const std::u16string& caption);  // empty: no button
  bool CanFocus() const override;
  HWND InnerHandle() const { return inner_; }
  void ClickButton();

  std::function<void(TRukEdit&)> OnChange;
  std::function<void(TRukEdit&)> OnButtonClick;

 protected:
  void HandleCreated() override;
  void Paint(HDC dc) override;
  void MouseUp(int x, int y) override;
  void MouseDown(int x, int y) override;
  void DpiChanged() override { PlaceInner(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void FocusChanged(bool focused) override;

 private:
  RECT ButtonRect() const;
  void PlaceInner();
  HBRUSH BackgroundBrush();

  HWND inner_ = nullptr;
  std::u16string text_;
  std::u16string buttonCaption_;
  bool buttonDown_ = false;
  HBRUSH brush_ = nullptr;
  COLORREF brushColor_ = CLR_INVALID;
};
