#include "setup/product/tasks/InstallerUpdateTaskRemoveShortcuts.h"

#include <shlobj.h>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Shell.h"
#include "setup/core/ProductInfo.h"
#include "setup/core/actions/InstallerFileOperations.h"
#include "setup/product/tasks/PlayerNames.h"

namespace {
// The third major version named its shortcuts differently.
constexpr int kFirstVersionWithCurrentName = 4000;
}  // namespace

void TInstallerUpdateTaskRemoveShortcuts::Execute(TRukStringList&) {
  RemoveShortcuts(kPlayerName);
  if (ProductInfo().GetInstalledVersion() < kFirstVersionWithCurrentName) RemoveShortcuts(kPlayerName3);
}

void TInstallerUpdateTaskRemoveShortcuts::RemoveShortcuts(const std::u16string& name) {
  for (int desktop : {CSIDL_DESKTOP, CSIDL_COMMON_DESKTOPDIRECTORY}) {
    const std::u16string link = rukShellGetFolderPath(desktop) + name + u".lnk";
    if (!BelongsToOtherInstallation(link)) DeleteFileOrDelay(link);
  }
  for (int menu : {CSIDL_STARTMENU, CSIDL_COMMON_PROGRAMS, CSIDL_COMMON_STARTMENU})
    RemoveMenuFolder(rukShellGetFolderPath(menu) + name);
}

// A folder that holds another installation's shortcuts keeps them; only
// this installation's shortcuts go, and the folder once it is empty.
void TInstallerUpdateTaskRemoveShortcuts::RemoveMenuFolder(const std::u16string& folder) {
  bool othersFound = false;
  rukEnumFiles(
      rukIncludeTrailingPathDelimiter(folder), u"*.lnk;",
      [&](const std::u16string& link) { othersFound |= BelongsToOtherInstallation(link); }, rfkFiles, true);
  if (!othersFound) {
    rukDeleteDirectory(folder, true);
    return;
  }
  rukEnumFiles(
      rukIncludeTrailingPathDelimiter(folder), u"*.lnk;",
      [&](const std::u16string& link) {
        if (!BelongsToOtherInstallation(link)) DeleteFileOrDelay(link);
      },
      rfkFiles, true);
}

// A shortcut whose target cannot be read is taken for this installation's.
bool TInstallerUpdateTaskRemoveShortcuts::BelongsToOtherInstallation(const std::u16string& link) const {
  if (!onlyIntoDestination_ || !rukFileExists(link)) return false;
  const std::u16string target = rukShellGetLinkTarget(link);
  return !target.empty() && !rukStartsText(rukIncludeTrailingPathDelimiter(DestPath()), target);
}
