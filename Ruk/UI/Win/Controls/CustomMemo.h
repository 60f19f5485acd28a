#pragma once
// The base of the multi-line text boxes (memo, rich-text viewer): a system
// window whose frame and colours come from the skin's edit style. The frame
// is drawn in the non-client area, so the system's own painting of the text
// is left alone.
#include "Ruk/UI/Skins/Style.h"
#include "Ruk/UI/Win/Control.h"
#include "Ruk/UI/Win/Controls/SkinPainting.h"

class TRukCustomMemo : public TRukControl {
 public:
  TRukCustomMemo();
  TRukStyle& Style() { return style_; }
  COLORREF BorderColor() const;
  COLORREF ContentColor() const;
  COLORREF TextColor() const;

 protected:
  void HandleCreated() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The skin changed (theme switch): native windows take the new colours.
  virtual void StyleChanged();
  void EnabledChanged() override { StyleChanged(); }
  HBRUSH ContentBrush() { return brush_.Get(ContentColor()); }

 private:
  void PaintFrame();

  TRukCachedBrush brush_;
  TRukStyle style_{TRukStyles::Edit};
};
