#pragma once
// A top-level, per-monitor DPI-aware window: client size designed at 96 DPI,
// keyboard navigation (Tab order, Enter for the default button, Escape,
// access keys), a close question, and modal use for dialogs.
#include "Ruk/UI/Win/Control.h"

class TRukForm : public TRukControl {
 public:
  TRukForm();
  ~TRukForm() override;

  void SetClientSize(int width, int height);  // at 96 DPI
  void SetOwnerWindow(HWND owner) { ownerWindow_ = owner; }
  void Show();
  void Close();  // asks CloseQuery, then destroys the window
  // Shows the form modally and returns its modal result (0 when closed).
  int ShowModal();
  void SetModalResult(int result);
  int ModalResult() const { return modalResult_; }

  int CurrentDpi() const { return dpi_; }
  // Tests and the screenshot tool force a DPI on a system that has one DPI.
  void SetDpiForTesting(int dpi);

  void SetDefaultButton(TRukControl* button) { defaultButton_ = button; }
  void SetCancelButton(TRukControl* button) { cancelButton_ = button; }
  TRukControl* DefaultButton() const { return defaultButton_; }

  bool PreTranslateMessage(MSG& msg);
  static TRukForm* FromHandle(HWND window);
  // Focusable controls in tab order (creation order, depth first).
  std::vector<TRukControl*> TabOrder();
  void SelectNext(bool backward);

 protected:
  void FillCreateParams(TCreateParams& params) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Return false to keep the window open.
  virtual bool CloseQuery() { return true; }
  virtual void Closed() {}
  virtual void FormDpiChanged() {}
  virtual void ThemeChanged();

 private:
  void ApplyDpi(int dpi, const RECT* suggested);
  RECT WindowRectForClient() const;
  void ResizeToClient();
  void CenterOnScreen();
  bool HandleAccessKey(wchar_t key);
  void ClickControl(TRukControl* control);

  TRukSize clientSize_{640, 480};
  int dpi_;
  HWND ownerWindow_ = nullptr;
  TRukControl* defaultButton_ = nullptr;
  TRukControl* cancelButton_ = nullptr;
  int modalResult_ = 0;
  bool modal_ = false;
  size_t themeListener_ = 0;
};
