#pragma once
// Removes the entries in the list of installed programs that belong to an
// installation in the destination; entries of copies elsewhere stay.
#include "setup/product/tasks/InstallerUpdateTask.h"

class TInstallerUpdateTaskRemoveUninstallInfo : public TInstallerUpdateTask {
 public:
  void Execute(TRukStringList& deletionList) override;
};
