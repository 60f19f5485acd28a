#pragma once
// Recursive file search: files of a folder first, then its subfolders, each
// in the order of names in an NTFS folder (ordinal, ignoring case), so a
// folder always comes before the folders whose names begin with its name. Folders that are reparse points are never
// entered, so a link inside the tree cannot lead the search outside it.
#include <functional>
#include <string>

#include "Ruk/Base/Win/FileSystem.h"

class TRukConfinedTree;
class TRukStringList;

class TRukSearch {
 public:
  // Receives each folder (with trailing delimiter) before it is searched;
  // false skips the folder and everything below it.
  using TFolderFilter = std::function<bool(const std::u16string& folder)>;

  explicit TRukSearch(TRukPathReceiver receiver);
  explicit TRukSearch(TRukStringList& receiver);

  const std::u16string& StartFolder() const { return startFolder_; }
  void SetStartFolder(const std::u16string& folder) { startFolder_ = rukIncludeTrailingPathDelimiter(folder); }
  // "*.ext;" items; empty finds every file.
  std::u16string Extensions;
  TFolderFilter FolderFilter;
  // The tree the search stays in; null: the start folder's.
  const TRukConfinedTree* Tree = nullptr;

  bool Active() const { return active_; }
  // ERukAbort raised by the receiver or the filter ends the search quietly.
  void Start(bool recursive);
  void Stop() { active_ = false; }

 private:
  void SearchFolder(const std::u16string& folder);

  TRukPathReceiver receiver_;
  const TRukConfinedTree* tree_ = nullptr;
  std::u16string startFolder_;
  bool recursive_ = false;
  bool active_ = false;
};
