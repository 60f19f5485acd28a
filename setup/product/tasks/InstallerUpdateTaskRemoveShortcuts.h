#pragma once
// Removes the player's desktop shortcuts and start-menu folders for the
// current user and all users, and those of the third major version when that
// is what is installed.
#include <string>

#include "setup/product/tasks/InstallerUpdateTask.h"

class TInstallerUpdateTaskRemoveShortcuts : public TInstallerUpdateTask {
 public:
  void Execute(TRukStringList& deletionList) override;

 private:
  static void RemoveShortcuts(const std::u16string& name);
};
