#pragma once
// The base of the multi-line text boxes (memo, rich-text viewer): a system
// text window inside a frame in the skin's edit colours, with the skinned
// vertical scroll bar beside it. The text window has no scroll bars of its
// own; whatever moves its text (keys, wheel, selection, new text) brings the
// skinned bar in line.
#include <string>

#include "Ruk/UI/Skins/Style.h"
#include "Ruk/UI/Win/Control.h"
#include "Ruk/UI/Win/Controls/ScrollBar.h"
#include "Ruk/UI/Win/Controls/SkinPainting.h"

class TRukCustomMemo : public TRukControl {
 public:
  TRukCustomMemo();
  ~TRukCustomMemo() override;
  TRukStyle& Style() { return style_; }
  COLORREF BorderColor() const;
  COLORREF ContentColor() const;
  COLORREF TextColor() const;
  // The system text window, once created.
  HWND InnerHandle() const { return inner_; }
  TRukScrollBar& ScrollBar() { return scrollBar_; }
  bool CanFocus() const override { return TabStop() && Enabled() && Showing(); }
  // Lines of the text, the first one shown and how many fit.
  struct TLineState {
    int Count = 0, First = 0, Visible = 0;
  };
  virtual TLineState LineState();
  // Brings the scroll bar in line with the text's scrolling.
  void UpdateScrollBar();

 protected:
  // The text window's class and style (child, visible and no scroll bars are
  // added); it is created with the control's window.
  virtual std::wstring InnerClassName() const = 0;
  virtual DWORD InnerStyle() const = 0;
  virtual void InnerCreated() {}
  // Whether the text window takes the control's font (plain text does, rich
  // text keeps its own).
  virtual bool InnerTakesFont() const { return true; }
  // WM_NOTIFY from the text window.
  virtual bool InnerNotify(NMHDR* header, LRESULT& result) { return false; }
  // The skin changed (theme switch): the text window takes the new colours.
  virtual void StyleChanged();

  void HandleCreated() override;
  void Paint(HDC dc) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void FocusChanged(bool focused) override;
  void EnabledChanged() override;
  void CaptionChanged() override;
  void DpiChanged() override;

 private:
  static LRESULT CALLBACK InnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT InnerMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void PlaceInner();
  void ScrollToLine(int line);

  HWND inner_ = nullptr;
  WNDPROC innerOriginal_ = nullptr;
  TRukScrollBar& scrollBar_;
  TRukCachedBrush brush_;
  TRukStyle style_{TRukStyles::Edit};
};
