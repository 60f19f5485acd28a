#include "setup/core/InstallerThread.h"

#include "setup/core/InstallerExceptions.h"

// The worker of the actions is not part of the program yet; a run that
// reaches Start says so instead of pretending to install.
std::unique_ptr<TInstallerThread> CreateInstallerThread(TInstaller&) {
  throw EInstallerGeneralError(u"This program has no worker for the setup actions");
}
