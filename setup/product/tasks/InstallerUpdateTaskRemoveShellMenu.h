#pragma once
// Unregisters the player's shell-menu libraries and deletes them, so that the
// shell lets go of them before the files are replaced or removed.
#include "setup/product/tasks/InstallerUpdateTask.h"

class TInstallerUpdateTaskRemoveShellMenu : public TInstallerUpdateTask {
 public:
  void Execute(TRukStringList& deletionList) override;
};
