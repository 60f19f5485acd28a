#include "setup/product/tasks/InstallerUpdateTaskRemoveShortcuts.h"

#include <shlobj.h>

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
  for (int desktop : {CSIDL_DESKTOP, CSIDL_COMMON_DESKTOPDIRECTORY})
    DeleteFileOrDelay(rukShellGetFolderPath(desktop) + name + u".lnk");
  for (int menu : {CSIDL_STARTMENU, CSIDL_COMMON_PROGRAMS, CSIDL_COMMON_STARTMENU})
    rukDeleteDirectory(rukShellGetFolderPath(menu) + name, true);
}
