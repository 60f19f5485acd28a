#pragma once
// Existing files with the names under which they are archived (the backup
// before an update builds one), and the engine's recursive file search.
#include <cstddef>
#include <string>

#include "Ruk/Base/ObjectList.h"
#include "Ruk/Base/StringList.h"

class TRukConfinedTree;

class TInstallerFileListItem {
 public:
  TInstallerFileListItem(std::u16string archiveName, std::u16string fileName)
      : ArchiveName(std::move(archiveName)), FileName(std::move(fileName)) {}
  // The relative name inside the archive, with its prefix.
  std::u16string ArchiveName;
  // The full path of the existing file.
  std::u16string FileName;
};

class TInstallerFileList : public TRukObjectList<TInstallerFileListItem> {
 public:
  void Add(const std::u16string& fileName, const std::u16string& archiveName);
  // Every file below `folder` (leaving out folders under `excludePrefix`),
  // archived as `namePrefix` + its path relative to `folder`; FindFiles
  // with `tree`.
  void AddFolder(const std::u16string& folder, const std::u16string& excludePrefix,
                 const std::u16string& namePrefix, const TRukConfinedTree* tree = nullptr);
  // Removes every item whose file-name part equals `fileName` (ignoring case).
  void RemoveByName(const std::u16string& fileName);
};

// Full paths of the files below `folder`: a folder's files first, then its
// subfolders in logical order. A folder whose path (with delimiter) begins
// with `excludePrefix` (ignoring case) is left out whole, the start folder
// included; an empty prefix leaves out nothing. Only folders really below
// `tree` (null: below `folder`) are entered, never a link.
void FindFiles(const std::u16string& folder, const std::u16string& excludePrefix, TRukStringList& list,
               const TRukConfinedTree* tree = nullptr);
