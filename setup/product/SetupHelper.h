#pragma once
// File-list and folder operations that the preparation and the profile
// migration share.
#include <string>

class TRukConfinedTree;
class TRukStringList;

class TSetupHelper {
 public:
  TSetupHelper() = delete;

  // Removes every entry that starts with `prefix`, ignoring case.
  static void ExcludeFromList(TRukStringList& list, const std::u16string& prefix);
  // Keeps the first of entries that differ only in case.
  static void RemoveDuplicates(TRukStringList& list);
  // Copies the folder at the root of `source` into the root of `target`,
  // overwriting files; nothing when both name the same folder. Each side stays
  // in its own tree: nothing is read or written through a link, and a root
  // that is a link or lies elsewhere is left alone (recorded) and copies
  // nothing. EInstallerInstallError when the copy fails; the source is
  // deleted afterwards only when asked to. False when nothing was copied
  // because a root was left alone.
  static bool CopyFolder(const TRukConfinedTree& source, const TRukConfinedTree& target, bool deleteSource);
};
