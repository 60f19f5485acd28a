/*
 * Runs the folder browser dialog and keeps its last changed window bounds and remembered folders
 * in a process-wide INI store. The full Execute sets up the dialog from the store, runs it
 * modally, then records placement and, on success, the chosen folder.
 */
#include "Ruk/UI/Win/ShellBrowser/FolderBrowser.h"

namespace {
constexpr char16_t kPlacementSection[] = u"Dialog";
constexpr char16_t kPlacementKey[] = u"FolderBrowser";
constexpr char16_t kFoldersSection[] = u"Folders";

// Bounds the user left alone are forgotten, so the next dialog is centred again.
void RememberPlacement(const TRukShellFolderBrowserDialog& dialog) {
  TRukIniFile& store = TRukShellFolderBrowser::Store();
  // A dialog closed at the bounds it was shown with, or with no closed bounds recorded, clears the
  // stored placement so the next dialog is centred again.
  if (dialog.ClosedBounds().IsEmpty() || dialog.ClosedBounds() == dialog.ShownBounds())
    store.DeleteKey(kPlacementSection, kPlacementKey);
  else
    store.WriteRect(kPlacementSection, kPlacementKey, dialog.ClosedBounds());
}
}  // namespace

TRukIniFile& TRukShellFolderBrowser::Store() {
  static TRukIniFile store;
  return store;
}

bool TRukShellFolderBrowser::Execute(std::u16string& path, HWND owner, const std::u16string& caption) {
  TRukShellTreePaths paths;
  bool includeSubfolders = false;
  TRukFolderBrowserOptions options;
  options.PathEdit = true;
  // The path edit is always offered here, so a typed folder can be returned; paths[0] is read only
  // after the full Execute returned true, which needs a non-empty result.
  if (!Execute(paths, includeSubfolders, owner, options, path, caption)) return false;
  path = paths[0].Path;
  return true;
}

bool TRukShellFolderBrowser::Execute(TRukShellTreePaths& paths, bool& includeSubfolders, HWND owner,
                                     const TRukFolderBrowserOptions& options, const std::u16string& initialPath,
                                     const std::u16string& caption, const std::u16string& rememberKey) {
  // Only one browser may be open at once; a second call returns false without changing anything.
  if (TRukShellFolderBrowserDialog::Current()) return false;
  TRukShellFolderBrowserDialog dialog(owner, options);
  dialog.SetIncludeSubfolders(includeSubfolders);
  dialog.SetPlacement(Store().ReadRect(kPlacementSection, kPlacementKey, {}));
  if (!caption.empty()) dialog.SetCaption(caption);
  std::u16string initial = initialPath;
  // A given initial path wins over the remembered folder; the remembered one is used only when a
  // key is given.
  if (initial.empty() && !rememberKey.empty()) initial = Store().ReadString(kFoldersSection, rememberKey, u"");
  dialog.Handle();  // the tree reads the namespace once its window exists
  if (!initial.empty()) dialog.Tree().SelectPath(initial);
  int result = dialog.ShowModal();
  // Placement is remembered even after Cancel, since the user may have moved or resized the
  // dialog.
  RememberPlacement(dialog);
  if (result != IDOK) return false;
  paths = dialog.Results();
  includeSubfolders = dialog.IncludeSubfolders();
  // Only the first chosen path is remembered under the key.
  if (!rememberKey.empty() && !paths.Empty()) Store().WriteString(kFoldersSection, rememberKey, paths[0].Path);
  return !paths.Empty();
}
