#include "Ruk/Base/Win/Search.h"

#include <algorithm>
#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/LogicalCompare.h"
#include "Ruk/Base/StringList.h"

TRukSearch::TRukSearch(TRukPathReceiver receiver) : receiver_(std::move(receiver)) {}

TRukSearch::TRukSearch(TRukStringList& receiver)
    : receiver_([&receiver](const std::u16string& path) { receiver.Add(path); }) {}

void TRukSearch::Start(bool recursive) {
  recursive_ = recursive;
  active_ = true;
  try {
    SearchFolder(startFolder_);
  } catch (const ERukAbort&) {
  }
  active_ = false;
}

void TRukSearch::SearchFolder(const std::u16string& folder) {
  if (!active_ || (FolderFilter && !FolderFilter(folder))) return;
  std::vector<std::u16string> subfolders;
  TRukFindFileInfo info;
  for (bool found = rukFindFirst(folder, Extensions, {}, rfkAll, info); found && active_; found = rukFindNext(info)) {
    if (!info.IsFolder)
      receiver_(info.FullName());
    else if (!info.IsReparsePoint())
      subfolders.push_back(rukIncludeTrailingPathDelimiter(info.FullName()));
  }
  rukFindClose(info);
  if (!recursive_) return;
  std::stable_sort(subfolders.begin(), subfolders.end(), [](const std::u16string& a, const std::u16string& b) {
    return rukLogicalCompare(a, b, true) < 0;
  });
  for (const std::u16string& subfolder : subfolders) {
    if (!active_) return;
    SearchFolder(subfolder);
  }
}
