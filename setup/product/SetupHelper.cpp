#include "setup/product/SetupHelper.h"

#include <unordered_set>

#include "Ruk/Base/Format.h"
#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/InstallerExceptions.h"

void TSetupHelper::ExcludeFromList(TRukStringList& list, const std::u16string& prefix) {
  for (size_t i = list.Count(); i-- > 0;)
    if (rukStartsText(prefix, list[i])) list.Delete(i);
}

void TSetupHelper::RemoveDuplicates(TRukStringList& list) {
  std::unordered_set<std::u16string> seen;
  for (size_t i = 0; i < list.Count();) {
    if (seen.insert(rukUpperCase(list[i])).second) ++i;
    else list.Delete(i);
  }
}

void TSetupHelper::CopyFolder(const std::u16string& source, const std::u16string& target, bool deleteSource) {
  if (rukSameText(source, target)) return;
  if (!rukCopyDirectory(source, target))
    throw EInstallerInstallError(rukFormat(u"Cannot copy \"%s\" to \"%s\"", source, target));
  if (deleteSource) rukDeleteDirectory(source, true);
}
