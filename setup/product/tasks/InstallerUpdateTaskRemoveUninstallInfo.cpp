/*
 * Unregisters the current and third-version entries whose recorded install folder lies under the
 * destination.
 */
#include "setup/product/tasks/InstallerUpdateTaskRemoveUninstallInfo.h"

#include "Ruk/Base/Strings.h"
#include "setup/core/ApplicationRepository.h"
#include "setup/product/tasks/PlayerNames.h"

void TInstallerUpdateTaskRemoveUninstallInfo::Execute(TRukStringList&) {
  for (const char16_t* name : {kPlayerName3, kPlayerName}) {
    std::u16string folder;
    // An entry whose lookup fails, or whose folder lies elsewhere, is left in place.
    if (TInstallerApplicationRepository::FindInstallPath(name, folder) && rukStartsText(DestPath(), folder))
      TInstallerApplicationRepository::Unregister(name);
  }
}
