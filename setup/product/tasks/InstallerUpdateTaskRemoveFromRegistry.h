#pragma once
// Undoes the player's registration with the system: its helper program takes
// back file types and default-program entries, then the entry in the list of
// installed programs goes.
#include "setup/product/tasks/InstallerUpdateTask.h"

class TInstallerUpdateTaskRemoveFromRegistry : public TInstallerUpdateTask {
 public:
  void Execute(TRukStringList& deletionList) override;
};
