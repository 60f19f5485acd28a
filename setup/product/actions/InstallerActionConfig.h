#pragma once
// Writes the player's settings file in the destination: the integration
// choices, the settings mode, the default language and the version.
#include <memory>

#include "setup/core/actions/InstallerAction.h"

class TInstallerActionConfig : public TInstallerAction {
 public:
  static std::unique_ptr<TInstallerAction> Create() { return std::make_unique<TInstallerActionConfig>(); }
  // EInstallerInstallError naming the file when it cannot be written: the
  // player would otherwise start in the wrong settings mode.
  void Execute() override;
};
