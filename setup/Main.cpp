#include <windows.h>

#include "Ruk/Base/Win/SystemLibrary.h"
#include "setup/core/InstallerEntry.h"
#include "setup/core/InstallerEntryHost.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Before anything can load a library: setup.exe starts from download and
  // temporary folders with administrator rights, where planted DLLs wait.
  rukRestrictDllSearchToSystemFolder();
  TInstallerEntryHost host;
  return RunInstallerEntry(host);
}
