#pragma once
// A single-line text box: the system EDIT control inside a frame drawn in the
// skin's edit colours, with an optional button at its right end (for example
// "Browse..." or "...").
#include <functional>

#include "Ruk/UI/Skins/Style.h"
#include "Ruk/UI/Win/Control.h"
#include "Ruk/UI/Win/Controls/SkinPainting.h"

class TRukEdit : public TRukControl {
 public:
  TRukEdit();
  std::u16string Text() const;
  void SetText(const std::u16string& text);
  void SetButtonCaption(const std::u16string& caption);  // empty: no button
  // The button's width at 96 DPI (28 unless set).
  void SetButtonWidth(int width);
  bool CanFocus() const override;
  HWND InnerHandle() const { return inner_; }
  void ClickButton();
  TRukStyle& Style() { return style_; }
  TRukStyle& ButtonStyle() { return buttonStyle_; }
  // The frame and content colours for the current state.
  COLORREF BorderColor() const;
  COLORREF ContentColor() const;
  COLORREF TextColor() const;

  std::function<void(TRukEdit&)> OnChange;
  std::function<void(TRukEdit&)> OnButtonClick;

 protected:
  void HandleCreated() override;
  void Paint(HDC dc) override;
  void MouseUp(int x, int y) override;
  void MouseDown(int x, int y) override;
  void MouseLeave() override;
  void DpiChanged() override { PlaceInner(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void FocusChanged(bool focused) override;

 private:
  RECT ButtonRect() const;
  void PlaceInner();
  void PaintButton(HDC dc);
  bool InnerFocused() const;

  HWND inner_ = nullptr;
  std::u16string text_;
  std::u16string buttonCaption_;
  int buttonWidth_ = 28;
  bool buttonDown_ = false;
  bool buttonHovered_ = false;
  TRukCachedBrush brush_;
  TRukStyle style_{TRukStyles::Edit};
  TRukStyle buttonStyle_{TRukStyles::EditButton};
};
