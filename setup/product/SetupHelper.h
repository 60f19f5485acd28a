#pragma once
// File-list and folder operations that the preparation and the profile
// migration share.
#include <string>

class TRukStringList;

class TSetupHelper {
 public:
  TSetupHelper() = delete;

  // Removes every entry that starts with `prefix`, ignoring case.
  static void ExcludeFromList(TRukStringList& list, const std::u16string& prefix);
  // Keeps the first of entries that differ only in case.
  static void RemoveDuplicates(TRukStringList& list);
  // Copies the tree of `source` into `target`, overwriting files; nothing
  // when both name the same folder. EInstallerInstallError when the copy
  // fails; the source is deleted afterwards only when asked to.
  static void CopyFolder(const std::u16string& source, const std::u16string& target, bool deleteSource);
};
