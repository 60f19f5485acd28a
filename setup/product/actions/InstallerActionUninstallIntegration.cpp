#include "setup/product/actions/InstallerActionUninstallIntegration.h"

#include "Ruk/Base/StringList.h"
#include "setup/product/tasks/InstallerUpdateTaskRemoveFromRegistry.h"
#include "setup/product/tasks/InstallerUpdateTaskRemoveShellMenu.h"
#include "setup/product/tasks/InstallerUpdateTaskRemoveShortcuts.h"

TInstallerActionUninstallIntegration::TInstallerActionUninstallIntegration() {
  // The shell lets go of the menu libraries first; the helper program runs
  // last, while its files are still there.
  tasks_.Emplace<TInstallerUpdateTaskRemoveShellMenu>();
  tasks_.Emplace<TInstallerUpdateTaskRemoveShortcuts>(true);
  tasks_.Emplace<TInstallerUpdateTaskRemoveFromRegistry>();
}

void TInstallerActionUninstallIntegration::Execute() {
  SetStatusText(GetCommonString(u"A9"));
  const size_t total = tasks_.Count();
  size_t done = 0;
  for (TInstallerUpdateTask& task : tasks_) {
    TRukStringList unused;
    task.Execute(unused);
    SetProgress(static_cast<int>(++done * 100 / total));
  }
}
