/*
 * Implements the top-level form on top of TRukControl: sizing and centring from a 96-DPI client
 * size, rescaling on DPI change, a nested message loop for modal use, and keyboard navigation.
 * Show and ShowModal create the window through Handle(); WM_CREATE then sizes, titles and centres
 * it, and WM_DPICHANGED re-runs the same sizing through ApplyDpi. Close, SetModalResult and
 * ShowModal share modal_ and modalResult_: while modal, closing only sets a result and the loop in
 * ShowModal destroys the window. PreTranslateMessage turns Tab, Enter, Escape and Alt+key into
 * focus moves and button clicks, walking the list from TabOrder.
 */
#include "Ruk/UI/Win/Form.h"

#include <cwctype>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/Dpi.h"

namespace {
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

// The control's access key: the character after a single "&" in its caption.
wchar_t AccessKeyOf(const std::u16string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] == u'&') {
      ++i;
      continue;
    }
    return static_cast<wchar_t>(std::towupper(caption[i + 1]));
  }
  return 0;
}
}  // namespace

// dpi_ starts at the screen DPI so sizing works before a window exists; WM_CREATE replaces it with
// the window's own DPI. The theme listener id is kept so the destructor can remove this exact
// callback.
TRukForm::TRukForm() : dpi_(rukScreenDpi()) {
  SetVisible(false);
  themeListener_ = TRukApplication::Instance().AddThemeListener([this] { ThemeChanged(); });
}

// Removing the listener here stops the application from calling ThemeChanged on a destroyed form.
TRukForm::~TRukForm() { TRukApplication::Instance().RemoveThemeListener(themeListener_); }

TRukForm* TRukForm::FromHandle(HWND window) { return dynamic_cast<TRukForm*>(TRukControl::FromHandle(window)); }

// Controls without a style of their own (panels, pages) repaint as well.
void TRukForm::ThemeChanged() {
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The size is kept in 96-DPI units; with a window it is applied at once through ApplyDpi, which
// also relays out and redraws the children.
void TRukForm::SetClientSize(int width, int height) {
  clientSize_ = {width, height};
  if (HandleAllocated()) ApplyDpi(dpi_, nullptr);
}

void TRukForm::FillCreateParams(TCreateParams& params) {
  params.Style = kFormStyle;
  params.ExStyle = kFormExStyle;
}

// Computes the window size for the scaled client area from system frame metrics without needing a
// window. AdjustWindowRectExForDpi is looked up once at run time and kept in a static; when it is
// missing or fails, the DPI-unaware AdjustWindowRectEx is used instead.
RECT TRukForm::WindowRectForClient() const {
  RECT r{0, 0, rukScale(clientSize_.Width, dpi_), rukScale(clientSize_.Height, dpi_)};
  static const auto adjust = reinterpret_cast<AdjustForDpiFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  if (!adjust || !adjust(&r, kFormStyle, FALSE, kFormExStyle, dpi_)) AdjustWindowRectEx(&r, kFormStyle, FALSE, kFormExStyle);
  return r;
}

// The frame's size is measured on the real window, so the client area is
// exact whatever the system's metrics at this DPI are.
void TRukForm::ResizeToClient() {
  RECT window, client;
  GetWindowRect(Handle(), &window);
  GetClientRect(Handle(), &client);
  // The frame size is the window size minus the client size; client.left and client.top are always
  // 0, so right and bottom are the client width and height.
  int frameWidth = (window.right - window.left) - client.right;
  int frameHeight = (window.bottom - window.top) - client.bottom;
  SetWindowPos(Handle(), nullptr, 0, 0, rukScale(clientSize_.Width, dpi_) + frameWidth,
               rukScale(clientSize_.Height, dpi_) + frameHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

void TRukForm::CenterOnScreen() {
  RECT r = WindowRectForClient();
  // Centres on the owner's monitor, else on the form's own monitor, else on the primary monitor
  // when there is no window yet.
  HMONITOR monitor = MonitorFromWindow(ownerWindow_ ? ownerWindow_ : HandleAllocated() ? Handle() : nullptr,
                                       MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{sizeof(info)};
  GetMonitorInfoW(monitor, &info);
  int width = r.right - r.left, height = r.bottom - r.top;
  // Centring in the work area, so the taskbar is excluded: a 1920-pixel-wide work area at 0 and an
  // 800-pixel window give left = 0 + (1920 - 800) / 2 = 560.
  int left = info.rcWork.left + (info.rcWork.right - info.rcWork.left - width) / 2;
  int top = info.rcWork.top + (info.rcWork.bottom - info.rcWork.top - height) / 2;
  SetWindowPos(Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TRukForm::Show() {
  HWND window = Handle();
  if (!window) return;
  SetVisible(true);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  // Focus moves to the first control in tab order only when it is not already somewhere inside
  // this form.
  if (!GetFocus() || GetAncestor(GetFocus(), GA_ROOT) != window) SelectNext(false);
}

void TRukForm::Close() {
  if (!HandleAllocated()) return;
  // CloseQuery can veto; Closed runs only after it agrees. A modal form is not destroyed here: a
  // result is set (IDCANCEL when none) and the loop in ShowModal ends and destroys the window.
  if (!CloseQuery()) return;
  Closed();
  if (modal_) {
    if (modalResult_ == 0) modalResult_ = IDCANCEL;
    return;
  }
  DestroyWindow(Handle());
}

void TRukForm::SetModalResult(int result) {
  modalResult_ = result;
  // For a modeless form, any nonzero result closes it. For a modal form the result alone ends the
  // loop in ShowModal, without calling CloseQuery.
  if (!modal_ && result != 0) Close();
}

int TRukForm::ShowModal() {
  modal_ = true;
  modalResult_ = 0;
  HWND owner = ownerWindow_;
  bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  Handle();
  // Setting GWLP_HWNDPARENT makes the owner own this top-level window, so it stays above the
  // owner.
  if (owner) SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  CenterOnScreen();
  // The owner is disabled only if it was enabled before, so a nested modal does not re-enable an
  // owner that an outer modal disabled.
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  Show();
  MSG msg;
  // The loop ends when a result is set, when the window is destroyed, or when GetMessageW returns
  // 0 (WM_QUIT) or -1.
  while (modalResult_ == 0 && HandleAllocated() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (TRukApplication::Instance().PreTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The quit message consumed by this loop is posted again with the same exit code so the
  // application's outer loop also stops.
  if (msg.message == WM_QUIT) PostQuitMessage(static_cast<int>(msg.wParam));
  // The owner is re-enabled before this window is hidden and destroyed, so activation can return
  // to it; SetActiveWindow then makes sure it does.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  if (HandleAllocated()) {
    ShowWindow(Handle(), SW_HIDE);
    DestroyWindow(Handle());
  }
  if (owner) SetActiveWindow(owner);
  modal_ = false;
  return modalResult_;
}

void TRukForm::SetDpiForTesting(int dpi) { ApplyDpi(dpi, nullptr); }

// Order matters: take the suggested rectangle, correct it to the exact client size, send each
// owned control its font for the new DPI, lay out, notify DpiChanged from the form down (parents
// before children), then FormDpiChanged and a full redraw. SetDpiForTesting passes no suggestion,
// so only the resize step places the window.
void TRukForm::ApplyDpi(int dpi, const RECT* suggested) {
  dpi_ = dpi;
  if (!HandleAllocated()) return;
  if (suggested) {
    SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ResizeToClient();
  RECT client;
  GetClientRect(Handle(), &client);
  bounds_ = {0, 0, client.right, client.bottom};
  ForEachOwned([](TRukComponent& c) {
    if (auto control = dynamic_cast<TRukControl*>(&c); control && control->HandleAllocated())
      SendMessageW(control->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(control->CurrentFont()), FALSE);
  });
  LayoutChildren();
  std::function<void(TRukControl&)> notify = [&](TRukControl& c) {
    c.DpiChanged();
    for (TRukControl* child : c.Children()) notify(*child);
  };
  notify(*this);
  FormDpiChanged();
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
}

LRESULT TRukForm::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // The base handler runs first so the window is fully set up before it is sized, titled and
      // centred.
      LRESULT result = TRukControl::WindowProc(message, wParam, lParam);
      dpi_ = rukWindowDpi(Handle());
      ResizeToClient();
      SetWindowTextW(Handle(), rukW(Caption()));
      CenterOnScreen();
      return result;
    }
    case WM_SIZE:
      // For WM_SIZE, lParam holds the new client width and height in its low and high words.
      bounds_ = {0, 0, LOWORD(lParam), HIWORD(lParam)};
      break;
    case 0x02E0:  // WM_DPICHANGED
      // HIWORD(wParam) is the new DPI and lParam points to the window rectangle the system
      // suggests for it.
      ApplyDpi(HIWORD(wParam), reinterpret_cast<RECT*>(lParam));
      return 0;
    case WM_SETTINGCHANGE:
      if (lParam && lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"ImmersiveColorSet") == 0)
        TRukApplication::Instance().RefreshDarkMode();
      break;
    case WM_CLOSE:
      // WM_CLOSE is routed through Close so CloseQuery and modal handling apply; returning 0 keeps
      // the default handler from destroying the window.
      Close();
      return 0;
    case WM_DESTROY:
      // Destroying the main form ends the application's message loop.
      if (TRukApplication::Instance().MainForm() == this) PostQuitMessage(0);
      break;
  }
  return TRukControl::WindowProc(message, wParam, lParam);
}

// Depth-first over children in their stored order. A hidden or disabled child is skipped along
// with its whole subtree, so nothing inside a hidden panel is reachable by Tab.
std::vector<TRukControl*> TRukForm::TabOrder() {
  std::vector<TRukControl*> order;
  std::function<void(TRukControl&)> walk = [&](TRukControl& c) {
    for (TRukControl* child : c.Children()) {
      if (!child->Visible() || !child->Enabled()) continue;
      if (child->CanFocus()) order.push_back(child);
      walk(*child);
    }
  };
  walk(*this);
  return order;
}

void TRukForm::SelectNext(bool backward) {
  auto order = TabOrder();
  if (order.empty()) return;
  HWND focus = GetFocus();
  size_t current = order.size();
  // The loop does not stop at the first match, so when a focusable container and a control inside
  // it both contain the focus, the later, deeper one counts as current.
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i]->HandleAllocated() && (order[i]->Handle() == focus || IsChild(order[i]->Handle(), focus))) current = i;
  size_t next;
  // With no current control, forward starts at the first and backward at the last. Otherwise it
  // wraps: with three controls, backward from index 0 gives (0 + 3 - 1) % 3 = 2.
  if (current == order.size()) next = backward ? order.size() - 1 : 0;
  else next = backward ? (current + order.size() - 1) % order.size() : (current + 1) % order.size();
  order[next]->SetFocus();
}

void TRukForm::ClickControl(TRukControl* control) {
  if (control && control->Showing()) control->PerformClick();
}

bool TRukForm::HandleAccessKey(wchar_t key) {
  for (TRukControl* c : TabOrder()) {
    // Both sides are upper-cased, so Alt+a and Alt+A match "&Apply"; the first match in tab order
    // wins, is focused, then clicked.
    if (AccessKeyOf(c->Caption()) != std::towupper(key)) continue;
    c->SetFocus();
    ClickControl(c);
    return true;
  }
  return false;
}

bool TRukForm::PreTranslateMessage(MSG& msg) {
  // WM_SYSCHAR carries the character typed with Alt held.
  if (msg.message == WM_SYSCHAR) return HandleAccessKey(static_cast<wchar_t>(msg.wParam));
  if (msg.message != WM_KEYDOWN) return false;
  // The focused control is asked which keys it handles itself, so an edit that takes Tab or a
  // control that wants every key keeps it.
  UINT code = static_cast<UINT>(SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)));
  switch (msg.wParam) {
    case VK_TAB:
      if (code & DLGC_WANTTAB) return false;
      // GetKeyState is negative while Shift is held, which turns Tab into a backward move.
      SelectNext(GetKeyState(VK_SHIFT) < 0);
      return true;
    case VK_RETURN: {
      if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
      TRukControl* focused = TRukControl::FromHandle(msg.hwnd);
      if (focused && focused->HandlesReturn()) return false;
      if (defaultButton_) {
        ClickControl(defaultButton_);
        return true;
      }
      return false;
    }
    case VK_ESCAPE:
      // Escape is always consumed: it clicks the cancel button when one is set, otherwise it
      // closes the form.
      if (cancelButton_) ClickControl(cancelButton_);
      else Close();
      return true;
  }
  return false;
}
