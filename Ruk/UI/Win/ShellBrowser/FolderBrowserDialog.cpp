/*
 * Builds and runs the folder browser form: a check box on top, the shell tree filling the middle,
 * and a bottom panel with an optional path edit and the button bar. The tree's focus and the path
 * edit mirror each other through two guard flags, and Confirm collects the results before the
 * modal loop destroys the controls. On first show the dialog takes a stored placement or centres
 * itself; its bounds on show and on destroy are kept for the caller. The module-wide gCurrent
 * points at the open dialog.
 */
#include "Ruk/UI/Win/ShellBrowser/FolderBrowserDialog.h"

#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/Dpi.h"
#include "Ruk/UI/Win/InputQuery.h"
#include "Ruk/UI/Win/ThemeColors.h"

namespace {
constexpr int kWidth = 360, kHeight = 450, kPadding = 7;
constexpr int kButtonHeight = 23, kButtonGap = 3, kEditHeight = 21;

// Set in the constructor and cleared in the destructor, so Current reports the one live dialog.
TRukShellFolderBrowserDialog* gCurrent = nullptr;

// A typed path without surrounding white space and one pair of matching quotes.
std::u16string Unquoted(const std::u16string& text) {
  std::u16string path = rukTrim(text);
  // Only a matching pair is removed, and white space is trimmed again inside it: "  'abc' " gives
  // abc, while "'abc\"" is kept whole.
  if (path.size() >= 2 && (path.front() == u'"' || path.front() == u'\'') && path.back() == path.front())
    path = rukTrim(path.substr(1, path.size() - 2));
  return path;
}

TRukRect WindowBounds(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return {r.left, r.top, r.right, r.bottom};
}
}  // namespace

TRukShellFolderBrowserDialog* TRukShellFolderBrowserDialog::Current() { return gCurrent; }

TRukShellFolderBrowserDialog::TRukShellFolderBrowserDialog(HWND owner, const TRukFolderBrowserOptions& options)
    : owner_(owner ? GetAncestor(owner, GA_ROOT) : nullptr), options_(options) {
  gCurrent = this;
  SetOwnerWindow(owner_);
  SetCaption(TRukApplication::Instance().TextBrowse);
  SetClientSize(kWidth, kHeight);
  SetColor(rukThemeColors().Background);
  if (options_.RecursionCheckBox) {
    // Created before the tree so it comes first in tab order; aligned to the top above the tree.
    recursion_ = &Make<TRukCheckBox>();
    recursion_->SetParent(this);
    recursion_->SetBounds(0, 0, kWidth, 17);
    recursion_->SetAlign(TRukAlign::Top, {kPadding, kPadding, kPadding, 0});
  }
  TRukShellTreeOptions treeOptions;
  treeOptions.AllowLibraryPaths = options_.LibraryPaths;
  tree_ = &Make<TRukShellTreeView>(treeOptions);
  tree_->SetParent(this);
  // Client alignment gives the tree whatever room the top and bottom controls leave.
  tree_->SetAlign(TRukAlign::Client, {kPadding, kPadding, kPadding, kButtonGap});
  tree_->OnFocusChanged = [this](TRukShellTreeView&) { TreeFocusChanged(); };
  BuildBottom();
}

TRukShellFolderBrowserDialog::~TRukShellFolderBrowserDialog() {
  if (gCurrent == this) gCurrent = nullptr;
}

// The path edit and the button bar share one bottom panel, so that the tab
// order runs tree, edit, buttons while the bar stays at the very bottom.
void TRukShellFolderBrowserDialog::BuildBottom() {
  // The bar is 23 + 2 * 3 = 29 high; with the path edit the bottom panel adds 21 + 3 = 24, for 53
  // in all.
  int barHeight = kButtonHeight + 2 * kButtonGap;
  int editRoom = options_.PathEdit ? kEditHeight + kButtonGap : 0;
  TRukControl& bottom = Make<TRukControl>();
  bottom.SetParent(this);
  bottom.SetBounds(0, 0, kWidth, editRoom + barHeight);
  bottom.SetAlign(TRukAlign::Bottom, {kPadding, 0, kPadding, kPadding - kButtonGap});
  if (options_.PathEdit) {
    pathEdit_ = &bottom.Make<TRukEdit>();
    pathEdit_->SetParent(&bottom);
    pathEdit_->SetBounds(0, 0, kWidth, kEditHeight);
    pathEdit_->SetAlign(TRukAlign::Top, {0, 0, 0, kButtonGap});
    pathEdit_->OnChange = [this](TRukEdit&) { PathEdited(); };
  }
  TRukControl& bar = bottom.Make<TRukControl>();
  bar.SetParent(&bottom);
  bar.SetBounds(0, 0, kWidth, barHeight);
  bar.SetAlign(TRukAlign::Bottom);
  auto& app = TRukApplication::Instance();
  newFolder_ = &AddButton(bar, TRukAlign::Left, 100, app.TextNewFolder);
  // OK and Cancel on the right, in this tab order.
  TRukControl& confirm = bar.Make<TRukControl>();
  confirm.SetParent(&bar);
  // Room for two 75-wide buttons and gaps: 2 * 75 + 2 * 3 = 156.
  confirm.SetBounds(0, 0, 2 * 75 + 2 * kButtonGap, barHeight);
  confirm.SetAlign(TRukAlign::Right);
  ok_ = &AddButton(confirm, TRukAlign::Left, 75, app.TextOk);
  cancel_ = &AddButton(confirm, TRukAlign::Right, 75, app.TextCancel);
  // New folder is hidden when the check box is shown, and stays disabled until the tree reports a
  // focused folder.
  newFolder_->SetVisible(!options_.RecursionCheckBox);
  newFolder_->SetEnabled(false);
  newFolder_->OnClick = [this](TRukControl&) { NewFolder(); };
  ok_->SetDefault(true);
  ok_->OnClick = [this](TRukControl&) { Confirm(); };
  cancel_->OnClick = [this](TRukControl&) { SetModalResult(IDCANCEL); };
  SetDefaultButton(ok_);
  SetCancelButton(cancel_);
}

TRukButton& TRukShellFolderBrowserDialog::AddButton(TRukControl& bar, TRukAlign align, int width,
                                                    const std::u16string& caption) {
  TRukButton& button = bar.Make<TRukButton>();
  button.SetParent(&bar);
  button.SetBounds(0, 0, width, kButtonHeight);
  button.SetAlign(align, {0, kButtonGap, 0, kButtonGap});
  button.SetCaption(caption);
  return button;
}

void TRukShellFolderBrowserDialog::SetIncludeSubfolders(bool include) {
  includeSubfolders_ = include;
  if (recursion_) recursion_->SetChecked(include);
}

void TRukShellFolderBrowserDialog::TreeFocusChanged() {
  std::u16string path = tree_->FocusedPath();
  // writingEdit_ stops PathEdited from treating this programmatic text as typing; userEditing_
  // stops a focus change caused by typing from overwriting what was typed.
  if (pathEdit_ && !userEditing_) {
    writingEdit_ = true;
    pathEdit_->SetText(path);
    writingEdit_ = false;
  }
  // New folder is enabled only while the tree reports a focused path.
  newFolder_->SetEnabled(!path.empty());
}

// Typing drops the tree's focus, so that the typed text becomes the result.
void TRukShellFolderBrowserDialog::PathEdited() {
  // Setting the edit from the tree also fires OnChange; that case is ignored here.
  if (writingEdit_) return;
  userEditing_ = true;
  tree_->ClearFocus();
  userEditing_ = false;
}

void TRukShellFolderBrowserDialog::NewFolder() {
  const std::u16string& fallback = TRukApplication::Instance().TextNewFolder;
  std::u16string name = fallback;
  // The prompt is prefilled with the default name; cancelling creates nothing.
  if (!rukInputQuery(Handle(), fallback, name)) return;
  // Only a name inside the focused folder: delimiters and forbidden characters go.
  name = rukValidateFileName(rukTrim(name));
  // A name that is empty after cleaning, or that is "." or "..", falls back to the default name.
  if (name.empty() || name == u"." || name == u"..") name = fallback;
  // FreeChildName is given the cleaned name before the folder is created inside the focused one.
  tree_->CreateChildFolder(tree_->FreeChildName(name));
}

void TRukShellFolderBrowserDialog::Confirm() {
  results_.Clear();
  includeSubfolders_ = recursion_ && recursion_->Checked();
  // The tree's focused path is added first; the edit's text is used only when the results are
  // still empty after it.
  results_.Add(tree_->FocusedPath(), true);
  if (results_.Empty() && pathEdit_) results_.Add(Unquoted(pathEdit_->Text()), includeSubfolders_);
  SetModalResult(IDOK);
}

void TRukShellFolderBrowserDialog::FillCreateParams(TCreateParams& params) {
  TRukForm::FillCreateParams(params);
  // A thick frame makes the dialog resizable; WM_GETMINMAXINFO limits how small it gets.
  params.Style |= WS_THICKFRAME;
}

SIZE TRukShellFolderBrowserDialog::FrameSize() {
  RECT window, client;
  GetWindowRect(Handle(), &window);
  GetClientRect(Handle(), &client);
  return {(window.right - window.left) - client.right, (window.bottom - window.top) - client.bottom};
}

// The stored placement, or the designed size centred on the owner's window.
void TRukShellFolderBrowserDialog::PlaceOnShow() {
  TRukRect bounds = placement_;
  if (bounds.IsEmpty()) {
    SIZE frame = FrameSize();
    // Example: an owner spanning 100 to 900 (800 wide) and a 500-wide window give left = 100 +
    // (800 - 500) / 2 = 250. Without an owner the monitor's work area is used.
    int width = Scale(kWidth) + frame.cx, height = Scale(kHeight) + frame.cy;
    RECT area;
    if (owner_) {
      GetWindowRect(owner_, &area);
    } else {
      MONITORINFO info{sizeof(info)};
      GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTOPRIMARY), &info);
      area = info.rcWork;
    }
    int left = area.left + (area.right - area.left - width) / 2;
    int top = area.top + (area.bottom - area.top - height) / 2;
    bounds = TRukRect::FromBounds(left, top, width, height);
  }
  SetWindowPos(Handle(), nullptr, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
  // The bounds actually taken are recorded, so closing at the same bounds is recognised as left
  // alone.
  shownBounds_ = WindowBounds(Handle());
}

LRESULT TRukShellFolderBrowserDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHOWWINDOW:
      // Placement happens only on the first show: once shownBounds_ is set it is not empty again.
      if (wParam && shownBounds_.IsEmpty()) PlaceOnShow();
      break;
    case WM_SETFOCUS:  // activating the dialog activates the tree
      // Returning 0 skips the form's own handling, so the tree, not the first control in tab
      // order, takes the focus.
      if (tree_->HandleAllocated()) tree_->SetFocus();
      return 0;
    case WM_GETMINMAXINFO: {
      if (!HandleAllocated()) break;
      SIZE frame = FrameSize();
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      // The minimum tracking size is the designed client size at the current scale plus the frame,
      // so the dialog cannot shrink below its design.
      info->ptMinTrackSize = {Scale(kWidth) + frame.cx, Scale(kHeight) + frame.cy};
      return 0;
    }
    case WM_DESTROY:
      // Bounds are read here while the window still exists; the caller reads them after ShowModal
      // has destroyed it.
      closedBounds_ = WindowBounds(Handle());
      break;
  }
  return TRukForm::WindowProc(message, wParam, lParam);
}
