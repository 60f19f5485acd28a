/*
 * Implements the control tree. Each control keeps a raw parent link and a child list, stores
 * bounds in 96-DPI design units, and gets pixel bounds only from its parent's layout. Windows are
 * created top-down once the parent has one, either of the library's own class or of a native class
 * that is subclassed afterwards. One static procedure finds the object through a window property
 * and passes messages to WindowProc under rukGuarded. WindowProc reflects child notifications,
 * buffers painting and turns mouse input into hover, press and click.
 */
#include "Ruk/UI/Win/Control.h"

#include <windowsx.h>

#include <algorithm>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/Dpi.h"
#include "Ruk/UI/Win/Form.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "Ruk/UI/Win/ThemeColors.h"

namespace {
constexpr wchar_t kControlClass[] = L"TRukControl";
constexpr wchar_t kControlProperty[] = L"TRukControl.Object";

// Left and top are scaled as a point and width and height as sizes, so the scaled size comes from
// the design size alone, not from two scaled edges.
TRukRect ScaledRect(const TRukRect& r, int dpi) {
  return TRukRect::FromBounds(rukScale(r.Left, dpi), rukScale(r.Top, dpi), rukScale(r.Width(), dpi),
                              rukScale(r.Height(), dpi));
}
}  // namespace

TRukControl::TRukControl() = default;

TRukControl::~TRukControl() {
  // Children are only unlinked, not deleted; clearing their parent link keeps them from calling
  // DetachChild on this object later.
  for (TRukControl* child : children_) child->parent_ = nullptr;
  children_.clear();
  if (parent_) parent_->DetachChild(this);
  // Destroying the window also destroys its child windows, whose WM_NCDESTROY clears each child's
  // handle.
  if (hwnd_) DestroyWindow(hwnd_);
}

void TRukControl::DetachChild(TRukControl* child) { std::erase(children_, child); }

TRukForm* TRukControl::Form() {
  TRukControl* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<TRukForm*>(c);
}

int TRukControl::Dpi() const {
  const TRukControl* c = this;
  while (c->parent_) c = c->parent_;
  if (auto form = dynamic_cast<const TRukForm*>(c)) return form->CurrentDpi();
  return rukScreenDpi();
}

int TRukControl::Scale(int value) const { return rukScale(value, Dpi()); }

void TRukControl::SetParent(TRukControl* parent) {
  if (parent == parent_) return;
  if (parent_) parent_->DetachChild(this);
  parent_ = parent;
  // Removing the parent hides the window but keeps it, still a child of the old parent window.
  if (!parent) {
    if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
    return;
  }
  // The control is listed first so the layout below gives it pixel bounds before CreateHandle uses
  // them.
  parent->children_.push_back(this);
  if (hwnd_ && parent->hwnd_) ::SetParent(hwnd_, parent->hwnd_);
  if (parent->hwnd_) {
    parent->LayoutChildren();
    CreateHandle();
  }
}

void TRukControl::SetBounds(int left, int top, int width, int height) {
  // Only the design rectangle changes here; pixel bounds follow from the parent's layout, so
  // without a parent BoundsRect keeps its old value.
  design_ = TRukRect::FromBounds(left, top, width, height);
  if (parent_) parent_->LayoutChildren();
}

void TRukControl::SetAlign(TRukAlign align, TRukMargins margins) {
  align_ = align;
  margins_ = margins;
  if (parent_) parent_->LayoutChildren();
}

void TRukControl::Realign() { LayoutChildren(); }

// Aligned children take their edge of what is left, in creation order, then
// the client-aligned ones fill the rest; others keep their scaled bounds.
void TRukControl::LayoutChildren() {
  // Example in pixels after scaling, room 0,0-400,300, no margins: a Top child 30 high gets
  // 0,0-400,30 and the room starts at 30; a Left child 100 wide then gets 0,30-100,300 and the
  // room starts at 100; a Client child fills 100,30-400,300.
  int dpi = Dpi();
  TRukRect room = AlignArea();
  auto place = [&](TRukControl* c) {
    TRukRect scaled = ScaledRect(c->design_, dpi);
    TRukMargins m{rukScale(c->margins_.Left, dpi), rukScale(c->margins_.Top, dpi),
                  rukScale(c->margins_.Right, dpi), rukScale(c->margins_.Bottom, dpi)};
    TRukRect r = scaled;
    switch (c->align_) {
      case TRukAlign::None: break;
      case TRukAlign::Top:
        // Each edge's own margin lies inside the placed rectangle, and the opposite margin is
        // added to the gap before the next child.
        r = {room.Left + m.Left, room.Top + m.Top, room.Right - m.Right, room.Top + m.Top + scaled.Height()};
        room.Top = r.Bottom + m.Bottom;
        break;
      case TRukAlign::Bottom:
        r = {room.Left + m.Left, room.Bottom - m.Bottom - scaled.Height(), room.Right - m.Right, room.Bottom - m.Bottom};
        room.Bottom = r.Top - m.Top;
        break;
      case TRukAlign::Left:
        r = {room.Left + m.Left, room.Top + m.Top, room.Left + m.Left + scaled.Width(), room.Bottom - m.Bottom};
        room.Left = r.Right + m.Right;
        break;
      case TRukAlign::Right:
        r = {room.Right - m.Right - scaled.Width(), room.Top + m.Top, room.Right - m.Right, room.Bottom - m.Bottom};
        room.Right = r.Left - m.Left;
        break;
      case TRukAlign::Client:
        // The room is not shrunk, so several client-aligned children overlap in the same area.
        r = {room.Left + m.Left, room.Top + m.Top, room.Right - m.Right, room.Bottom - m.Bottom};
        break;
    }
    c->bounds_ = r;
    c->ApplyBounds();
  };
  for (TRukControl* c : children_)
    if (c->align_ != TRukAlign::Client) place(c);
  for (TRukControl* c : children_)
    if (c->align_ == TRukAlign::Client) place(c);
  // Resizing a window sends WM_SIZE, which lays out that child again, but children without a
  // window get their layout only here.
  for (TRukControl* c : children_) c->LayoutChildren();
}

void TRukControl::ApplyBounds() {
  // Without a window the bounds stay in bounds_ and are used when the window is created.
  if (hwnd_)
    SetWindowPos(hwnd_, nullptr, bounds_.Left, bounds_.Top, bounds_.Width(), bounds_.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TRukControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (hwnd_) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

bool TRukControl::Showing() const {
  for (const TRukControl* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  // A control counts as showing only if it and every ancestor are visible and its own window
  // exists.
  return hwnd_ != nullptr;
}

void TRukControl::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (hwnd_) EnableWindow(hwnd_, enabled);
  EnabledChanged();
}

void TRukControl::SetCaption(const std::u16string& caption) {
  caption_ = caption;
  if (hwnd_ && IsNative()) SetWindowTextW(hwnd_, rukW(caption_));
  CaptionChanged();
}

void TRukControl::SetFont(const TRukFontSpec& font) {
  font_ = font;
  if (hwnd_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), TRUE);
  Invalidate();
}

HFONT TRukControl::CurrentFont() const { return rukFont(font_, Dpi()); }

void TRukControl::SetFontColor(COLORREF color) {
  fontColor_ = color;
  Invalidate();
}

void TRukControl::SetColor(COLORREF color) {
  color_ = color;
  Invalidate();
}

COLORREF TRukControl::EffectiveBackground() const {
  for (const TRukControl* c = this; c; c = c->parent_)
    if (c->color_ != kRukNoColor) return c->color_;
  return rukWindowBackground();
}

bool TRukControl::CanFocus() const { return tabStop_ && enabled_ && Showing(); }

void TRukControl::SetFocus() {
  if (hwnd_) ::SetFocus(hwnd_);
}

bool TRukControl::Focused() const { return hwnd_ && GetFocus() == hwnd_; }

void TRukControl::Invalidate() {
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

HWND TRukControl::Handle() {
  if (!hwnd_) CreateHandle();
  return hwnd_;
}

TRukControl* TRukControl::FromHandle(HWND window) {
  return window ? static_cast<TRukControl*>(GetPropW(window, kControlProperty)) : nullptr;
}

void TRukControl::RegisterWindowClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW wc{sizeof(wc)};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = StaticWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kControlClass;
  RegisterClassExW(&wc);
  registered = true;
}

void TRukControl::CreateHandle() {
  if (hwnd_) return;
  bool topLevel = dynamic_cast<TRukForm*>(this) != nullptr;
  // Only forms become top-level windows; any other control waits until its parent has a window,
  // and CreateChildHandles creates it then.
  if (!topLevel && (!parent_ || !parent_->hwnd_)) return;
  RegisterWindowClass();
  TCreateParams params;
  if (topLevel) params.Style = WS_CLIPCHILDREN;
  FillCreateParams(params);
  if (visible_ && !topLevel) params.Style |= WS_VISIBLE;
  if (!enabled_) params.Style |= WS_DISABLED;
  bool native = !params.ClassName.empty();
  HWND parentWindow = parent_ ? parent_->hwnd_ : nullptr;
  HWND window = CreateWindowExW(params.ExStyle, native ? params.ClassName.c_str() : kControlClass,
                                rukW(caption_), params.Style, bounds_.Left, bounds_.Top, bounds_.Width(),
                                bounds_.Height(), parentWindow, nullptr, GetModuleHandleW(nullptr), this);
  if (!window) return;
  // Own-class windows got their handle and property in WM_NCCREATE. Native windows never reach
  // StaticWindowProc while they are created, so they are linked and subclassed here.
  if (native) {
    hwnd_ = window;
    SetPropW(window, kControlProperty, this);
    // Saving the previous procedure makes IsNative true and lets DefaultProc forward to it.
    originalProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StaticWindowProc)));
  }
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
  HandleCreated();
  CreateChildHandles();
}

void TRukControl::CreateChildHandles() {
  LayoutChildren();
  for (TRukControl* child : children_) child->CreateHandle();
}

LRESULT CALLBACK TRukControl::StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    // lpCreateParams is the this pointer passed to CreateWindowExW; messages that arrive before
    // WM_NCCREATE find no property and go to DefWindowProcW.
    auto* control = static_cast<TRukControl*>(create->lpCreateParams);
    control->hwnd_ = window;
    SetPropW(window, kControlProperty, control);
  }
  TRukControl* control = FromHandle(window);
  if (!control) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // This is the last message: default handling runs first, then the link is removed and the
    // handle cleared, so HandleAllocated turns false and Handle can create a new window.
    LRESULT result = control->DefaultProc(message, wParam, lParam);
    RemovePropW(window, kControlProperty);
    control->hwnd_ = nullptr;
    control->originalProc_ = nullptr;
    return result;
  }
  return rukGuarded([&] { return control->WindowProc(message, wParam, lParam); }, LRESULT{0});
}

LRESULT TRukControl::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (originalProc_) return CallWindowProcW(originalProc_, hwnd_, message, wParam, lParam);
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

bool TRukControl::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  HWND child = nullptr;
  switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
      // These messages carry the child's handle in lParam; a WM_COMMAND from a menu has 0 there
      // and so is not reflected.
      child = reinterpret_cast<HWND>(lParam);
      break;
    case WM_NOTIFY:
      child = reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
      break;
    case WM_DRAWITEM:
      child = reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem;
      break;
    default:
      return false;
  }
  TRukControl* control = FromHandle(child);
  return control && control->ReflectedMessage(message, wParam, lParam, result);
}

LRESULT TRukControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // When a child handles the reflected message, its result is returned and this control's own
  // handling is skipped.
  if (LRESULT reflected = 0; ReflectToChild(message, wParam, lParam, reflected)) return reflected;
  switch (message) {
    case WM_ERASEBKGND:
      // Own-class controls paint their whole background in WM_PAINT, so erasing is skipped to
      // avoid flicker.
      if (!IsNative()) return 1;
      break;
    case WM_PAINT:
      if (!IsNative()) {
        PaintBuffered();
        return 0;
      }
      break;
    case WM_PRINTCLIENT:
      if (!IsNative()) {
        PaintBackground(reinterpret_cast<HDC>(wParam));
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
      }
      break;
    case WM_SIZE:
      LayoutChildren();
      break;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
      if (!IsNative()) return HandleMouse(message, lParam);
      break;
    case WM_KEYDOWN:
      if (KeyDown(wParam)) return 0;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      LRESULT result = DefaultProc(message, wParam, lParam);
      FocusChanged(message == WM_SETFOCUS);
      return result;
    }
    case WM_ENABLE:
      Invalidate();
      break;
  }
  return DefaultProc(message, wParam, lParam);
}

LRESULT TRukControl::HandleMouse(UINT message, LPARAM lParam) {
  int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_MOUSEMOVE:
      if (!hovered_) {
        hovered_ = true;
        // Asks for one WM_MOUSELEAVE; hovered_ limits the request to once per entry.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd_, 0};
        TrackMouseEvent(&track);
        MouseEnter();
        Invalidate();
      }
      break;
    case WM_MOUSELEAVE:
      hovered_ = false;
      MouseLeave();
      Invalidate();
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A disabled control ignores presses, and a release without a press is ignored below, so no
      // click follows.
      if (!enabled_) break;
      pressed_ = true;
      // Capture makes the release arrive even after the pointer has left the control.
      SetCapture(hwnd_);
      if (CanFocus()) SetFocus();
      MouseDown(x, y);
      Invalidate();
      break;
    case WM_LBUTTONUP:
      if (!pressed_) break;
      pressed_ = false;
      ReleaseCapture();
      MouseUp(x, y);
      Invalidate();
      // A click needs the release inside the client area, so moving off before releasing cancels
      // it.
      if (ClientRect().Contains({x, y})) Click();
      break;
  }
  return 0;
}

void TRukControl::Click() {
  if (OnClick) OnClick(*this);
}

void TRukControl::SetParentBackground(bool parentBackground) {
  parentBackground_ = parentBackground;
  Invalidate();
}

void TRukControl::PaintBackground(HDC dc) {
  // The parent paints itself and its content onto this DC, shifted by the control's position so
  // that the part beneath the control lands at 0,0; the parent may do the same up the chain.
  if (parentBackground_ && parent_ && color_ == kRukNoColor) {
    POINT origin;
    OffsetViewportOrgEx(dc, -bounds_.Left, -bounds_.Top, &origin);
    parent_->PaintBackground(dc);
    parent_->Paint(dc);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    return;
  }
  RECT r{0, 0, bounds_.Width(), bounds_.Height()};
  TRukSolidBrush brush(EffectiveBackground());
  FillRect(dc, &r, brush.Get());
}

void TRukControl::PaintBuffered() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client;
  GetClientRect(hwnd_, &client);
  {
    // The inner block ends the canvas before EndPaint, after its content has been copied to the
    // window.
    TRukMemoryCanvas buffer(dc, client.right, client.bottom);
    PaintBackground(buffer.Dc());
    Paint(buffer.Dc());
    buffer.CopyTo(dc);
  }
  EndPaint(hwnd_, &ps);
}
