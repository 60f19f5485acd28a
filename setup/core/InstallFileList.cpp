#include "setup/core/InstallFileList.h"

#include <vector>

#include "Ruk/Base/LogicalCompare.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"

namespace {

void SearchFolder(const std::u16string& folder, const std::u16string& excludePrefix, TRukStringList& list) {
  if (!excludePrefix.empty() && rukStartsText(excludePrefix, folder)) return;
  std::vector<std::u16string> subfolders;
  TRukFindFileInfo info;
  for (bool found = rukFindFirst(folder, {}, {}, rfkAll, info); found; found = rukFindNext(info)) {
    if (!info.IsFolder)
      list.Add(info.FullName());
    else if (!info.IsReparsePoint())  // a link's target is not ours to archive
      subfolders.push_back(rukIncludeTrailingPathDelimiter(info.FullName()));
  }
  std::stable_sort(subfolders.begin(), subfolders.end(),
                   [](const std::u16string& a, const std::u16string& b) { return rukLogicalCompare(a, b) < 0; });
  for (const std::u16string& subfolder : subfolders) SearchFolder(subfolder, excludePrefix, list);
}

}  // namespace

void FindFiles(const std::u16string& folder, const std::u16string& excludePrefix, TRukStringList& list) {
  SearchFolder(rukIncludeTrailingPathDelimiter(folder), excludePrefix, list);
}

void TInstallerFileList::Add(const std::u16string& fileName, const std::u16string& archiveName) {
  Emplace(archiveName, fileName);
}

void TInstallerFileList::AddFolder(const std::u16string& folder, const std::u16string& excludePrefix,
                                   const std::u16string& namePrefix) {
  TRukStringList found;
  FindFiles(folder, excludePrefix, found);
  for (size_t i = 0; i < found.Count(); ++i) Add(found[i], namePrefix + found[i].substr(folder.size()));
}

void TInstallerFileList::RemoveByName(const std::u16string& fileName) {
  for (size_t i = Count(); i-- > 0;)
    if (rukSameText(rukExtractFileName((*this)[i].FileName), fileName)) Delete(i);
}
