#pragma once
// Tells the shell that file associations changed, so that icons and "open
// with" lists show the player at once.
#include <memory>

#include "setup/core/actions/InstallerAction.h"

class TInstallerActionUpdateShellCache : public TInstallerAction {
 public:
  static std::unique_ptr<TInstallerAction> Create() { return std::make_unique<TInstallerActionUpdateShellCache>(); }
  void Execute() override;
};
