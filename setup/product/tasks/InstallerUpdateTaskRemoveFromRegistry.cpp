#include "setup/product/tasks/InstallerUpdateTaskRemoveFromRegistry.h"

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/ApplicationRepository.h"
#include "setup/core/ProductInfo.h"
#include "setup/core/actions/InstallerFileOperations.h"
#include "setup/product/ElevatorCommand.h"

void TInstallerUpdateTaskRemoveFromRegistry::Execute(TRukStringList&) {
  // The helper's own success is its business: nothing is reported.
  if (rukFileExists(ElevatorPath(DestPath()))) RunAndWait(ElevatorCommandLine(DestPath(), u" /REG=U"));
  // The entry of a copy installed in another existing folder is that copy's,
  // as when a portable copy is removed beside an installed one.
  const std::u16string name = ProductInfo().GetName();
  std::u16string folder;
  if (TInstallerApplicationRepository::FindInstallPath(name, folder) && !rukStartsText(DestPath(), folder)) return;
  TInstallerApplicationRepository::Unregister(name);
}
