#include "Ruk/Base/Win/Search.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/SkippedPaths.h"
#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/ConfinedTree.h"

namespace {
// The order of names in an NTFS folder: ordinal, ignoring case. Unlike a
// logical or linguistic order it puts a name before every longer name that
// begins with it ("Data" before "Data2"), on every system and in every locale.
bool OrdinalBefore(const std::u16string& a, const std::u16string& b) {
  return CompareStringOrdinal(rukW(a), static_cast<int>(a.size()), rukW(b), static_cast<int>(b.size()), TRUE) ==
         CSTR_LESS_THAN;
}

void SortOrdinal(std::vector<std::u16string>& names) { std::stable_sort(names.begin(), names.end(), OrdinalBefore); }
}  // namespace

TRukSearch::TRukSearch(TRukPathReceiver receiver) : receiver_(std::move(receiver)) {}

TRukSearch::TRukSearch(TRukStringList& receiver)
    : receiver_([&receiver](const std::u16string& path) { receiver.Add(path); }) {}

void TRukSearch::Start(bool recursive) {
  recursive_ = recursive;
  active_ = true;
  std::unique_ptr<TRukConfinedTree> ownTree;
  if (!Tree) ownTree = std::make_unique<TRukConfinedTree>(startFolder_);
  tree_ = Tree ? Tree : ownTree.get();
  try {
    SearchFolder(startFolder_);
  } catch (const ERukAbort&) {
  }
  tree_ = nullptr;
  active_ = false;
}

void TRukSearch::SearchFolder(const std::u16string& folder) {
  if (!active_ || (FolderFilter && !FolderFilter(folder))) return;
  const TRukEntryKind kind = tree_->Inspect(folder);
  if (kind == TRukEntryKind::Link) rukRecordSkippedPath(folder, u"a link: not followed");
  if (kind != TRukEntryKind::Folder) return;
  std::vector<std::u16string> files, subfolders;
  TRukFindFileInfo info;
  for (bool found = rukFindFirst(folder, Extensions, {}, rfkAll, info); found && active_; found = rukFindNext(info)) {
    if (!info.IsFolder)
      files.push_back(info.Name);
    else
      subfolders.push_back(info.Name);
  }
  rukFindClose(info);
  SortOrdinal(files);
  for (const std::u16string& file : files) {
    if (!active_) return;
    // A link to a file elsewhere is left out here already.
    if (tree_->Inspect(folder + file) != TRukEntryKind::Outside) receiver_(folder + file);
  }
  if (!recursive_) return;
  SortOrdinal(subfolders);
  for (const std::u16string& subfolder : subfolders) {
    if (!active_) return;
    SearchFolder(folder + subfolder + u"\\");
  }
}
