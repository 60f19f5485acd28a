/*
 * Shows the shell namespace as a tree control with one TNode per item, and each item's data points
 * back at its node, so notifications and lookups go from a tree handle to a node. Children are
 * read lazily: Populate enumerates, filters and sorts a node's folders the first time the node
 * expands or a path lookup passes through it. Reread and RefreshTree drop nodes so they can be
 * read again. SelectPath parses a path into an identifier list, and MatchPath walks that list down
 * from the desktop. Nodes must outlive their tree items, so the window is emptied before nodes are
 * freed.
 */
#include "Ruk/UI/Win/ShellBrowser/ShellTreeView.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Shell.h"
#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/Form.h"
#include "Ruk/UI/Win/SystemLibrary.h"
#include "Ruk/UI/Win/ThemeColors.h"

// Backs one tree item. For children, Shell points at Owned; for the root, it points at the shared
// desktop object, and Owned stays null.
struct TRukShellTreeView::TNode {
  // Declared first so that it goes last: the children's items refer to it.
  std::unique_ptr<TRukShellFolder> Owned;
  const TRukShellFolder* Shell = nullptr;
  // Null only for the root. InsertItem and DeleteFocusedFolder test it to tell the root apart.
  TNode* Parent = nullptr;
  HTREEITEM Item = nullptr;
  std::u16string Caption;
  // Set before enumeration starts, so a failed read is not retried until RemoveChildren clears the
  // flag.
  bool Populated = false;
  std::vector<std::unique_ptr<TNode>> Children;
};

namespace {
// One item of an identifier list as a list of its own.
std::vector<BYTE> SingleItem(const ITEMIDLIST* item) {
  // Copies the item's cb bytes and appends a zero USHORT, the terminator an ID list ends with, so
  // CompareIDs can be given one level on its own.
  std::vector<BYTE> one(reinterpret_cast<const BYTE*>(item), reinterpret_cast<const BYTE*>(item) + item->mkid.cb);
  one.resize(one.size() + sizeof(USHORT), 0);
  return one;
}

// Steps over this item's cb bytes; callers stop at the item whose cb is zero.
const ITEMIDLIST* NextItem(const ITEMIDLIST* item) {
  return reinterpret_cast<const ITEMIDLIST*>(reinterpret_cast<const BYTE*>(item) + item->mkid.cb);
}

bool ExplorerShowsHidden() {
  // Any value other than 1, including the preset 2 kept when the call writes nothing, leaves
  // hidden items out.
  DWORD value = 2, size = sizeof(value);
  RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced", L"Hidden",
               RRF_RT_REG_DWORD, nullptr, &value, &size);
  return value == 1;
}

// The tree's window class lives in comctl32, which is no known DLL: it is
// loaded from the system folder only.
void RegisterTreeClass() {
  using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  // Looked up once per process; when the DLL or its export is missing, init stays null and the
  // call below is skipped.
  static const auto init = reinterpret_cast<InitFn>(
      reinterpret_cast<void*>(GetProcAddress(rukSystemLibrary(L"comctl32.dll"), "InitCommonControlsEx")));
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_TREEVIEW_CLASSES};
  if (init) init(&classes);
}

// GetKeyState returns a negative value while the key is held; with Shift, Ctrl or Alt down,
// KeyDown passes the key on.
bool ModifierDown() { return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0; }
}  // namespace

TRukShellTreeView::TRukShellTreeView(const TRukShellTreeOptions& options) : options_(options) { SetTabStop(true); }

TRukShellTreeView::~TRukShellTreeView() {
  OnFocusChanged = nullptr;  // its owner may already be half gone
  // The items' data point into the nodes: the window goes before them.
  if (HandleAllocated()) TreeView_DeleteAllItems(Handle());
}

// Runs before the window exists, so the tree class is registered here.
void TRukShellTreeView::FillCreateParams(TCreateParams& params) {
  RegisterTreeClass();
  params.ClassName = WC_TREEVIEWW;
  params.Style |= WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS |
                  TVS_DISABLEDRAGDROP;
  if (options_.Borders) params.Style |= WS_BORDER;
}

void TRukShellTreeView::HandleCreated() {
  SHFILEINFOW info{};
  // With SHGFI_SYSICONINDEX the call returns the system image list; the icon indexes that
  // InsertItem stores refer into it.
  auto images = reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  if (images) TreeView_SetImageList(Handle(), images, TVSIL_NORMAL);
  ApplyColors();
  // Building needs the window, so the tree is built only once the handle exists.
  BuildRoot();
}

void TRukShellTreeView::ApplyColors() {
  const auto& colors = rukThemeColors();
  TreeView_SetBkColor(Handle(), colors.EditBackground);
  TreeView_SetTextColor(Handle(), colors.Text);
}

void TRukShellTreeView::BuildRoot() {
  root_ = std::make_unique<TNode>();
  try {
    root_->Shell = &TRukShellFolder::Desktop();
  } catch (const ERukException&) {
    root_.reset();  // no shell namespace: an empty tree, the path edit still works
    return;
  }
  // The root is populated and expanded at once, so the desktop's children show from the start.
  root_->Caption = root_->Shell->DisplayName();
  InsertItem(*root_);
  Populate(*root_);
  TreeView_Expand(Handle(), root_->Item, TVE_EXPAND);
}

SHCONTF TRukShellTreeView::EnumFlags() const {
  // Hidden folders join the enumeration when ShowHidden is Always, or when it is FollowWindows and
  // the user's Explorer setting shows them.
  bool hidden = options_.ShowHidden == TRukShowHidden::Always ||
                (options_.ShowHidden == TRukShowHidden::FollowWindows && ExplorerShowsHidden());
  return SHCONTF_FOLDERS | (hidden ? SHCONTF_INCLUDEHIDDEN : 0);
}

HWND TRukShellTreeView::EnumOwner() {
  TRukForm* main = TRukApplication::Instance().MainForm();
  // Owner for any window the shell shows while enumerating or parsing: the main form when it has a
  // handle, else this control's top-level window.
  return main && main->HandleAllocated() ? main->Handle() : GetAncestor(Handle(), GA_ROOT);
}

// Archives that the shell shows as folders are streams too and stay out.
bool TRukShellTreeView::Accepts(const TRukShellFolder& folder) const {
  TRukShellAttributes a = folder.Attributes();
  auto has = [a](TRukShellAttribute x) { return (a & rukShellAttributeBit(x)) != 0; };
  // A folder that reports both Stream and Folder is dropped even when it lies in the file system;
  // the others stay only if they are in the file system or contain file-system folders.
  if (has(TRukShellAttribute::Stream) && has(TRukShellAttribute::Folder)) return false;
  return has(TRukShellAttribute::FileSystem) || has(TRukShellAttribute::FileSystemAncestor);
}

bool TRukShellTreeView::HasSubfolders(const TRukShellFolder& folder) const {
  // A folder with no parent shell folder to ask is assumed to have children; only a folder that
  // answers without SFGAO_HASSUBFOLDER gets no expand button.
  if (!folder.Parent() || !folder.Parent()->ShellFolder()) return true;
  SFGAOF flags = SFGAO_HASSUBFOLDER;
  PCUITEMID_CHILD item = folder.RelativeIDList();
  return SUCCEEDED(folder.Parent()->ShellFolder()->GetAttributesOf(1, &item, &flags)) &&
         (flags & SFGAO_HASSUBFOLDER);
}

void TRukShellTreeView::InsertItem(TNode& node) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = node.Parent ? node.Parent->Item : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  TVITEMW& item = insert.item;
  item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM;
  item.pszText = const_cast<wchar_t*>(rukW(node.Caption));
  item.iImage = item.iSelectedImage = node.Shell->SmallIconIndex();
  // The root always gets a button. For other items the value is a hint, and Populate clears it
  // when the read finds nothing.
  item.cChildren = node.Parent ? (HasSubfolders(*node.Shell) ? 1 : 0) : 1;
  // The node's address becomes the item data that NodeOf and the expand notification turn back
  // into a node. Children are held by unique_ptr, so their addresses stay put as the vector grows.
  item.lParam = reinterpret_cast<LPARAM>(&node);
  node.Item = TreeView_InsertItem(Handle(), &insert);
}

void TRukShellTreeView::Populate(TNode& node) {
  if (node.Populated) return;
  node.Populated = true;
  std::vector<std::unique_ptr<TRukShellFolder>> found;
  try {
    found = node.Shell->EnumChildren(EnumOwner(), EnumFlags());
  } catch (const ERukException&) {
    // The read is not retried, because Populated is already set.
    found.clear();  // an unreadable folder simply has no children
  }
  // Filtering comes first, so only accepted folders are sorted.
  std::erase_if(found, [this](const auto& folder) { return !Accepts(*folder); });
  if (found.size() >= 2)
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return TRukShellFolder::Compare(*a, *b) < 0; });
  for (auto& folder : found) {
    auto child = std::make_unique<TNode>();
    // Shell is taken before the move, which leaves folder null.
    child->Shell = folder.get();
    child->Owned = std::move(folder);
    child->Parent = &node;
    child->Caption = child->Shell->DisplayName();
    InsertItem(*child);
    node.Children.push_back(std::move(child));
  }
  if (node.Children.empty()) {
    // The remaining members are value-initialised, so cChildren is 0 and the item loses its expand
    // button.
    TVITEMW item{TVIF_CHILDREN, node.Item};
    TreeView_SetItem(Handle(), &item);
  }
}

void TRukShellTreeView::RemoveChildren(TNode& node) {
  // The tree items go before the nodes their data points into are freed.
  for (auto& child : node.Children) TreeView_DeleteItem(Handle(), child->Item);
  node.Children.clear();
  node.Populated = false;
}

void TRukShellTreeView::Reread(TNode& node) {
  RemoveChildren(node);
  TVITEMW item{TVIF_CHILDREN, node.Item};
  // The button is restored so the item can expand again; Populate removes it if the folder turns
  // out empty.
  item.cChildren = 1;
  TreeView_SetItem(Handle(), &item);
  Populate(node);
}

TRukShellTreeView::TNode* TRukShellTreeView::NodeOf(HTREEITEM handle) const {
  if (!handle || !HandleAllocated()) return nullptr;
  TVITEMW item{TVIF_PARAM, handle};
  // Yields the lParam stored by InsertItem, or null when the handle is not a live item.
  if (!TreeView_GetItem(const_cast<TRukShellTreeView*>(this)->Handle(), &item)) return nullptr;
  return reinterpret_cast<TNode*>(item.lParam);
}

TRukShellTreeView::TNode* TRukShellTreeView::FocusedNode() const {
  if (!HandleAllocated()) return nullptr;
  return NodeOf(TreeView_GetSelection(const_cast<TRukShellTreeView*>(this)->Handle()));
}

std::u16string TRukShellTreeView::NodePath(const TNode& node) const {
  TRukShellAttributes a = node.Shell->Attributes();
  bool fileSystem = a & rukShellAttributeBit(TRukShellAttribute::FileSystem);
  bool ancestor = a & rukShellAttributeBit(TRukShellAttribute::FileSystemAncestor);
  // With AllowLibraryPaths, a container of file-system folders that is not itself in the file
  // system yields its parsing name. Everything else yields its path with a trailing delimiter, or
  // an empty string when it has none.
  if (options_.AllowLibraryPaths && ancestor && !fileSystem) return node.Shell->ParsingName();
  std::u16string path = node.Shell->Path();
  return path.empty() ? path : rukIncludeTrailingPathDelimiter(path);
}

std::u16string TRukShellTreeView::FocusedPath() const {
  const TNode* node = FocusedNode();
  return node ? NodePath(*node) : std::u16string();
}

std::u16string TRukShellTreeView::FocusedCaption() const {
  const TNode* node = FocusedNode();
  return node ? node->Caption : std::u16string();
}

void TRukShellTreeView::ClearFocus() {
  if (HandleAllocated()) TreeView_SelectItem(Handle(), nullptr);
}

bool TRukShellTreeView::SelectPath(const std::u16string& path) {
  std::u16string trimmed = rukExcludeTrailingPathDelimiter(path);
  if (trimmed.empty() || !HandleAllocated() || !root_) return false;
  // Already focused: returns true without walking or changing the selection.
  if (rukSameText(rukExcludeTrailingPathDelimiter(FocusedPath()), trimmed)) return true;
  // Namespace paths are parsed as given; file-system paths get a trailing delimiter first, e.g.
  // C:\Temp is parsed as C:\Temp\.
  std::u16string parsed = rukStartsText(u"::", trimmed) ? trimmed : rukIncludeTrailingPathDelimiter(trimmed);
  TRukPIDL list = TPIDLHelper::ParseDisplayName(EnumOwner(), parsed);
  return list && MatchPath(list.Get());
}

// Walks down from the desktop, one item of the list per level.
bool TRukShellTreeView::MatchPath(PCIDLIST_ABSOLUTE list) {
  TNode* node = root_.get();
  TNode* matched = nullptr;
  // One item of the absolute list per level below the desktop. The walk stops at the terminator or
  // at the first level without a matching child, and the deepest match is focused. So a path whose
  // tail is missing still focuses its deepest existing folder and returns true.
  for (const ITEMIDLIST* item = list; item->mkid.cb; item = NextItem(item)) {
    // Reads children on demand, so the walk can go below levels that were never expanded.
    Populate(*node);
    std::vector<BYTE> one = SingleItem(item);
    auto id = reinterpret_cast<PCUITEMID_CHILD>(one.data());
    IShellFolder* folder = node->Shell->ShellFolder();
    TNode* next = nullptr;
    for (auto& child : node->Children) {
      // CompareIDs puts the order in the HRESULT code, and zero means the same item. A node
      // without a shell folder matches nothing.
      HRESULT order = folder ? folder->CompareIDs(0, child->Shell->RelativeIDList(), id) : E_FAIL;
      if (SUCCEEDED(order) && HRESULT_CODE(order) == 0) {
        next = child.get();
        break;
      }
    }
    if (!next) break;
    TreeView_Expand(Handle(), node->Item, TVE_EXPAND);
    matched = node = next;
  }
  if (!matched) return false;
  // The matched folder is expanded too, so its own children show.
  TreeView_Expand(Handle(), matched->Item, TVE_EXPAND);
  TreeView_SelectItem(Handle(), matched->Item);
  TreeView_EnsureVisible(Handle(), matched->Item);
  return true;
}

std::vector<std::u16string> TRukShellTreeView::FocusedChildCaptions() {
  std::vector<std::u16string> captions;
  TNode* node = FocusedNode();
  if (!node) return captions;
  // Populates first, so the captions are complete even for a folder that was never expanded.
  Populate(*node);
  for (const auto& child : node->Children) captions.push_back(child->Caption);
  return captions;
}

std::u16string TRukShellTreeView::FreeChildName(const std::u16string& name) {
  std::vector<std::u16string> taken = FocusedChildCaptions();
  auto isTaken = [&](const std::u16string& candidate) {
    return std::any_of(taken.begin(), taken.end(), [&](const auto& t) { return rukSameText(t, candidate); });
  };
  std::u16string candidate = name;
  // For example, with "New folder" and "New folder (2)" taken, "(2)" is tried and then "(3)", and
  // "New folder (3)" is returned; captions are compared with rukSameText.
  for (int counter = 2; isTaken(candidate); ++counter) candidate = name + u" (" + rukIntToStr(counter) + u")";
  return candidate;
}

void TRukShellTreeView::CreateChildFolder(const std::u16string& name) {
  TNode* node = FocusedNode();
  if (!node) return;
  std::u16string parent = NodePath(*node);
  // A focused folder with no path cannot receive a child folder.
  if (parent.empty()) return;
  std::u16string target = parent + name;
  bool created = rukForceDirectories(target);
  // The parent is re-read whether or not creation succeeded, so the tree shows what is now on
  // disk.
  Reread(*node);
  TreeView_Expand(Handle(), node->Item, TVE_EXPAND);
  // A failure is not reported: the focus stays on the parent.
  if (created) SelectPath(target);
}

bool TRukShellTreeView::DeleteFocusedFolder() {
  TNode* node = FocusedNode();
  // The root cannot be deleted.
  if (!node || !node->Parent) return false;
  std::u16string path = node->Shell->Path();
  if (path.empty() || !rukShellDelete(rukExcludeTrailingPathDelimiter(path), rsfAllowUndo)) return false;
  TNode* parent = node->Parent;
  // The parent is selected before Reread frees the focused node, so the selection never rests on a
  // deleted item.
  TreeView_SelectItem(Handle(), parent->Item);
  Reread(*parent);
  TreeView_Expand(Handle(), parent->Item, TVE_EXPAND);
  return true;
}

void TRukShellTreeView::RefreshTree() {
  if (!HandleAllocated()) return;
  // The path is taken before the nodes go, then focused again after the rebuild where it still
  // parses and matches.
  std::u16string focused = FocusedPath();
  TreeView_DeleteAllItems(Handle());
  // Items were deleted first, because their data points into the nodes being freed.
  root_.reset();
  BuildRoot();
  if (!focused.empty()) SelectPath(focused);
}

bool TRukShellTreeView::KeyDown(WPARAM key) {
  if (ModifierDown()) return false;
  switch (key) {
    case VK_DELETE:
      DeleteFocusedFolder();
      // Delete is consumed even when nothing was deleted.
      return true;
    case VK_F5:
      RefreshTree();
      return true;
  }
  return false;
}

bool TRukShellTreeView::ReflectedMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
  if (message != WM_NOTIFY) return false;
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  switch (header->code) {
    case TVN_ITEMEXPANDINGW: {
      auto* info = reinterpret_cast<NMTREEVIEWW*>(lParam);
      // Only expanding populates; a result of FALSE lets the expansion go ahead.
      if (info->action & TVE_EXPAND)
        if (TNode* node = reinterpret_cast<TNode*>(info->itemNew.lParam)) Populate(*node);
      result = FALSE;
      return true;
    }
    case TVN_SELCHANGEDW:
      if (OnFocusChanged) OnFocusChanged(*this);
      result = 0;
      return true;
  }
  return false;
}
