#pragma once
// Takes the player out of the system before its files go: shell menu,
// shortcuts, file types and the entry in the list of installed programs.
#include <memory>

#include "Ruk/Base/ObjectList.h"
#include "setup/core/actions/InstallerAction.h"
#include "setup/product/tasks/InstallerUpdateTask.h"

class TInstallerActionUninstallIntegration : public TInstallerAction {
 public:
  static std::unique_ptr<TInstallerAction> Create() { return std::make_unique<TInstallerActionUninstallIntegration>(); }

  TInstallerActionUninstallIntegration();
  void Execute() override;

  const TRukObjectList<TInstallerUpdateTask>& Tasks() const { return tasks_; }

 private:
  TRukObjectList<TInstallerUpdateTask> tasks_;
};
