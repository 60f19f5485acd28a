#include <windows.h>

#include "Ruk/Base/Win/Handles.h"
#include "Ruk/Base/Win/SystemLibrary.h"
#include "setup/core/InstallerEntry.h"
#include "setup/core/InstallerEntryHost.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Before anything can load a library: setup.exe starts from download and
  // temporary folders with administrator rights, where planted DLLs wait.
  rukRestrictDllSearchToSystemFolder();
  // Before any shell call, and released after the run and its windows.
  TRukCoInitializeScope com;
  TInstallerEntryHost host;
  return RunInstallerEntry(host);
}
