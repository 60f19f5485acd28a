#pragma once
// Removes the player's desktop shortcuts and start-menu folders for the
// current user and all users, and those of the third major version when that
// is what is installed.
#include <string>

#include "setup/product/tasks/InstallerUpdateTask.h"

class TInstallerUpdateTaskRemoveShortcuts : public TInstallerUpdateTask {
 public:
  // With `onlyIntoDestination` (the uninstaller), shortcuts that lead into
  // another installation of the player are left to it.
  explicit TInstallerUpdateTaskRemoveShortcuts(bool onlyIntoDestination = false)
      : onlyIntoDestination_(onlyIntoDestination) {}
  void Execute(TRukStringList& deletionList) override;

 private:
  void RemoveShortcuts(const std::u16string& name);
  void RemoveMenuFolder(const std::u16string& folder);
  bool BelongsToOtherInstallation(const std::u16string& link) const;

  bool onlyIntoDestination_;
};
