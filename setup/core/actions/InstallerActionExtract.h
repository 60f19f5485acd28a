#pragma once
// The engine's own action: writes the product's files for the chosen
// language into the destination, then deploys the uninstaller.
#include <memory>

#include "setup/core/actions/InstallerAction.h"

class TInstallerActionExtract : public TInstallerAction {
 public:
  static std::unique_ptr<TInstallerAction> Create() { return std::make_unique<TInstallerActionExtract>(); }
  void Execute() override;
};
