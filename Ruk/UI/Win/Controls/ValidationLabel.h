#pragma once
// A label with a state icon (information, warning, error, ok) from the skin's
// label icons before its word-wrapped text. With AutoSize it is as tall as
// its text needs at its width, so labels aligned to an edge stack neatly.
#include "Ruk/UI/Win/Controls/Label.h"

enum class TRukValidationIcon { Information = 0, Warning = 1, Error = 2, Ok = 3 };

class TRukValidationLabel : public TRukLabel {
 public:
  TRukValidationLabel();
  TRukValidationIcon Icon() const { return icon_; }
  void SetIcon(TRukValidationIcon icon);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  // The height (pixels) that icon and text need at the current width.
  int NeededHeight();

 protected:
  void Paint(HDC dc) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CaptionChanged() override;
  void DpiChanged() override { AdjustHeight(); }

 private:
  SIZE IconSize() const;
  RECT TextRect(int width) const;
  void AdjustHeight();
  void PaintPlainIcon(HDC dc, const RECT& r);

  TRukValidationIcon icon_ = TRukValidationIcon::Warning;
  bool autoSize_ = true;
  bool adjusting_ = false;
};
