#include "setup/product/tasks/InstallerUpdateTaskRemoveShellMenu.h"

#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/ActiveX.h"
#include "setup/core/actions/InstallerFileOperations.h"

void TInstallerUpdateTaskRemoveShellMenu::Execute(TRukStringList&) {
  // The 32-bit library does not load into this 64-bit process; it is only
  // deleted.
  for (const char16_t* library : {u"System\\vexal_menu32.dll", u"System\\vexal_menu64.dll"}) {
    std::u16string path = DestPath() + library;
    if (!rukFileExists(path)) continue;
    TInstallerActiveX::UnregisterServer(path);
    DeleteFileOrDelay(path);
  }
}
