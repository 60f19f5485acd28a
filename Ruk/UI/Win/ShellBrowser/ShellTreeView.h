#pragma once
// A folder tree over the shell namespace, rooted at the desktop. Nodes are
// read from the shell when they are first expanded; each node owns its shell
// item. Delete sends the focused folder to the recycle bin, F5 refreshes.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Ruk/Base/Win/ShellFolder.h"
#include "Ruk/UI/Win/Control.h"

enum class TRukShowHidden { FollowWindows, Never, Always };

struct TRukShellTreeOptions {
  // Shell libraries and other containers of file-system folders yield their
  // parsing name as path.
  bool AllowLibraryPaths = false;
  bool Borders = true;
  TRukShowHidden ShowHidden = TRukShowHidden::FollowWindows;
};

class TRukShellTreeView : public TRukControl {
 public:
  explicit TRukShellTreeView(const TRukShellTreeOptions& options = {});
  ~TRukShellTreeView() override;

  TRukShellTreeOptions& Options() { return options_; }

  // Focuses the folder of `path` (a file-system path or a "::" namespace
  // path), expanding the way down. False when it cannot be found; the focus
  // then stays where it was.
  bool SelectPath(const std::u16string& path);
  // The focused folder's path (see NodePath); empty when nothing is focused.
  std::u16string FocusedPath() const;
  bool HasFocusedFolder() const { return FocusedNode() != nullptr; }
  std::u16string FocusedCaption() const;
  void ClearFocus();

  // A name for a new child of the focused folder: `name`, or when a child
  // shows that caption, `name (2)`, `name (3)`, ...
  std::u16string FreeChildName(const std::u16string& name);
  // Creates the child folder (with missing parents), re-reads the focused
  // folder and focuses the new one when it exists.
  void CreateChildFolder(const std::u16string& name);
  // Sends the focused folder to the recycle bin through the shell.
  bool DeleteFocusedFolder();
  // Reads the whole tree again, keeping the focused folder where it still exists.
  void RefreshTree();

  // Captions of the focused folder's children, in tree order (tests, naming).
  std::vector<std::u16string> FocusedChildCaptions();

  std::function<void(TRukShellTreeView&)> OnFocusChanged;

 protected:
  void FillCreateParams(TCreateParams& params) override;
  void HandleCreated() override;
  bool ReflectedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  bool KeyDown(WPARAM key) override;

 private:
  struct TNode;
  void ApplyColors();
  void BuildRoot();
  void Populate(TNode& node);
  void Reread(TNode& node);
  bool MatchPath(PCIDLIST_ABSOLUTE list);
  void InsertItem(TNode& node);
  void RemoveChildren(TNode& node);
  TNode* NodeOf(HTREEITEM item) const;
  TNode* FocusedNode() const;
  std::u16string NodePath(const TNode& node) const;
  bool Accepts(const TRukShellFolder& folder) const;
  bool HasSubfolders(const TRukShellFolder& folder) const;
  SHCONTF EnumFlags() const;
  HWND EnumOwner();

  TRukShellTreeOptions options_;
  std::unique_ptr<TNode> root_;
};
