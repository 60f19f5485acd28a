/*
 * Fills archive lists from the recursive search. AddFolder searches a folder and names each file
 * it finds after that file's path relative to the folder.
 */
#include "setup/core/InstallFileList.h"

#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Search.h"

void FindFiles(const std::u16string& folder, const std::u16string& excludePrefix, TRukStringList& list,
               const TRukConfinedTree* tree) {
  TRukSearch search(list);
  search.SetStartFolder(folder);
  search.Tree = tree;
  if (!excludePrefix.empty())
    search.FolderFilter = [&](const std::u16string& candidate) { return !rukStartsText(excludePrefix, candidate); };
  search.Start(true);
}

void TInstallerFileList::Add(const std::u16string& fileName, const std::u16string& archiveName) {
  Emplace(archiveName, fileName);
}

void TInstallerFileList::AddFolder(const std::u16string& folder, const std::u16string& excludePrefix,
                                   const std::u16string& namePrefix, const TRukConfinedTree* tree) {
  TRukStringList found;
  FindFiles(folder, excludePrefix, found, tree);
  for (size_t i = 0; i < found.Count(); ++i) Add(found[i], namePrefix + found[i].substr(folder.size()));
}

void TInstallerFileList::RemoveByName(const std::u16string& fileName) {
  // Walks from the end, so deleting an item never shifts one that has not been checked yet.
  for (size_t i = Count(); i-- > 0;)
    if (rukSameText(rukExtractFileName((*this)[i].FileName), fileName)) Delete(i);
}
