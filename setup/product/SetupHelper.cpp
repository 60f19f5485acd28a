/*
 * Edits file lists in place and copies folders between confined trees.
 */
#include "setup/product/SetupHelper.h"

#include <unordered_set>

#include "Ruk/Base/Format.h"
#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/ConfinedTree.h"
#include "Ruk/Base/Win/ResolvedPath.h"
#include "setup/core/InstallerExceptions.h"

void TSetupHelper::ExcludeFromList(TRukStringList& list, const std::u16string& prefix) {
  // Walks backwards, so a deletion never shifts an entry that is still to be checked.
  for (size_t i = list.Count(); i-- > 0;)
    if (rukStartsText(prefix, list[i])) list.Delete(i);
}

void TSetupHelper::RemoveDuplicates(TRukStringList& list) {
  std::unordered_set<std::u16string> seen;
  for (size_t i = 0; i < list.Count();) {
    // Upper-cased keys make the comparison ignore case. The index advances only on a keep, because
    // Delete moves the next entry into place.
    if (seen.insert(rukUpperCase(list[i])).second) ++i;
    else list.Delete(i);
  }
}

bool TSetupHelper::CopyFolder(const TRukConfinedTree& source, const TRukConfinedTree& target, bool deleteSource) {
  if (rukSamePathText(source.Root(), target.Root())) return true;
  const TRukEntryKind from = source.Inspect(source.Root());
  if (from == TRukEntryKind::Outside) return false;
  // Only a source folder needs a target: when the target root cannot be made and lies outside its
  // tree, nothing is copied.
  if (from == TRukEntryKind::Folder && !target.EnsureRoot() && target.Inspect(target.Root()) == TRukEntryKind::Outside)
    return false;
  // Any source kind other than a folder or Outside ends in this exception, as does a failed copy.
  if (from != TRukEntryKind::Folder || !source.CopyTree(source.Root(), target, target.Root()))
    throw EInstallerInstallError(rukFormat(u"Cannot copy \"%s\" to \"%s\"", source.Root(), target.Root()));
  if (deleteSource) source.DeleteTree(source.Root());
  return true;
}
