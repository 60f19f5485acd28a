#pragma once
// A windowed control of the component library. Its geometry is designed at
// 96 DPI and laid out at the DPI of its form; its window is created when its
// parent's window exists, and painting is double-buffered.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Ruk/Base/Geometry.h"
#include "Ruk/UI/Win/Component.h"
#include "Ruk/UI/Win/Fonts.h"

enum class TRukAlign { None, Top, Bottom, Left, Right, Client };

constexpr COLORREF kRukNoColor = 0xFFFFFFFF;  // no colour of its own

class TRukForm;

class TRukControl : public TRukComponent {
 public:
  TRukControl();
  ~TRukControl() override;

  // ---- tree and geometry (96 DPI units)
  void SetParent(TRukControl* parent);
  TRukControl* Parent() const { return parent_; }
  const std::vector<TRukControl*>& Children() const { return children_; }
  TRukForm* Form();
  void SetBounds(int left, int top, int width, int height);
  const TRukRect& DesignBounds() const { return design_; }
  void SetAlign(TRukAlign align, TRukMargins margins = {});
  TRukAlign Align() const { return align_; }
  // Pixel bounds in the parent's client area, at the current DPI.
  TRukRect BoundsRect() const { return bounds_; }
  TRukRect ClientRect() const { return {0, 0, bounds_.Width(), bounds_.Height()}; }
  int Dpi() const;
  int Scale(int value) const;

  // ---- state
  void SetVisible(bool visible);
  bool Visible() const { return visible_; }
  bool Showing() const;
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  const std::u16string& Caption() const { return caption_; }
  void SetCaption(const std::u16string& caption) override;
  bool HasCaption() const override { return hasCaption_; }
  const TRukFontSpec& Font() const { return font_; }
  void SetFont(const TRukFontSpec& font);
  COLORREF FontColor() const { return fontColor_; }
  void SetFontColor(COLORREF color);
  // Background; kRukNoColor shows the parent's background.
  COLORREF Color() const { return color_; }
  void SetColor(COLORREF color);
  COLORREF EffectiveBackground() const;
  // Without a colour of its own, show what the parent paints beneath the
  // control (a picture, say) instead of the parent's plain colour.
  void SetParentBackground(bool parentBackground);
  void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
  bool TabStop() const { return tabStop_; }
  virtual bool CanFocus() const;
  void SetFocus();
  bool Focused() const;

  // ---- window
  HWND Handle();
  bool HandleAllocated() const { return hwnd_ != nullptr; }
  static TRukControl* FromHandle(HWND window);
  void Invalidate();
  void Realign();
  HFONT CurrentFont() const;

  // Runs the control's click as a mouse click would.
  void PerformClick() {
    if (enabled_) Click();
  }
  // Controls that act on Enter themselves (buttons) keep it from the form.
  virtual bool HandlesReturn() const { return false; }

  std::function<void(TRukControl&)> OnClick;

 protected:
  struct TCreateParams {
    std::wstring ClassName;  // empty: the library's own class
    DWORD Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    DWORD ExStyle = 0;
  };
  virtual void FillCreateParams(TCreateParams& params) {}
  virtual void HandleCreated() {}
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void Paint(HDC dc) {}
  virtual void PaintBackground(HDC dc);
  virtual void Click();
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void MouseDown(int x, int y) {}
  virtual void MouseUp(int x, int y) {}
  virtual bool KeyDown(WPARAM key) { return false; }
  virtual void FocusChanged(bool focused) { Invalidate(); }
  // Messages that native children send to their parent (WM_COMMAND,
  // WM_NOTIFY, WM_CTLCOLOR*, WM_DRAWITEM) are handed back to the child.
  virtual bool ReflectedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) { return false; }
  virtual void DpiChanged() {}
  // The part of the client area (pixels) that aligned children share.
  virtual TRukRect AlignArea() const { return ClientRect(); }
  virtual void EnabledChanged() { Invalidate(); }
  virtual void CaptionChanged() { Invalidate(); }
  void SetHasCaption(bool hasCaption) { hasCaption_ = hasCaption; }
  bool Hovered() const { return hovered_; }
  bool Pressed() const { return pressed_; }
  // Native controls (EDIT, RichEdit) paint themselves.
  bool IsNative() const { return originalProc_ != nullptr; }

 private:
  static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static void RegisterWindowClass();
  void CreateHandle();
  void CreateChildHandles();
  void ApplyBounds();
  void LayoutChildren();
  void PaintBuffered();
  LRESULT HandleMouse(UINT message, LPARAM lParam);
  static bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void DetachChild(TRukControl* child);

  TRukControl* parent_ = nullptr;
  std::vector<TRukControl*> children_;
  TRukRect design_;
  TRukRect bounds_;
  TRukAlign align_ = TRukAlign::None;
  TRukMargins margins_;
  bool visible_ = true;
  bool enabled_ = true;
  bool hasCaption_ = false;
  bool tabStop_ = false;
  bool parentBackground_ = false;
  bool hovered_ = false;
  bool pressed_ = false;
  std::u16string caption_;
  TRukFontSpec font_;
  COLORREF fontColor_ = kRukNoColor;
  COLORREF color_ = kRukNoColor;
  HWND hwnd_ = nullptr;
  WNDPROC originalProc_ = nullptr;

  friend class TRukForm;
};
