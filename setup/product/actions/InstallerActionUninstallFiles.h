#pragma once
// Deletes the installed files, then the folders they leave empty, and on
// request the backups and the settings: the portable profile or the whole
// installation folder, and every user's profile folder.
#include <memory>

#include "setup/core/actions/InstallerAction.h"

class TRukConfinedTrees;
class TRukStringList;

class TInstallerActionUninstallFiles : public TInstallerAction {
 public:
  static std::unique_ptr<TInstallerAction> Create() { return std::make_unique<TInstallerActionUninstallFiles>(); }

  void Execute() override;

  // Full paths of the installed files that "Uninstall.ini" lists below the
  // destination, each once.
  std::unique_ptr<TRukStringList> CreateFileList() const;
  // Folders with trailing delimiters: the destination's subfolders, deepest
  // first, removed only when empty; then the marked ones, deleted with
  // everything in them. A destination that is a drive, system or user folder
  // contributes none of its folders; such a folder is never marked.
  std::unique_ptr<TRukStringList> CreateFolderList() const;
  static bool IsMarked(const TRukStringList& folders, size_t index);
  // The folders the uninstall may change: the destination and, from the
  // folder above each, every user's settings folder. Nothing is deleted
  // through a link or outside them.
  std::unique_ptr<TRukConfinedTrees> CreateTrees() const;
};
