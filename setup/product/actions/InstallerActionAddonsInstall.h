#pragma once
// Starts the add-on installer carried in the setup package with switches for
// the add-ons the user chose; it runs on its own, setup does not wait.
#include <memory>
#include <string>

#include "Ruk/Base/StringList.h"
#include "setup/core/actions/InstallerAction.h"
#include "setup/product/actions/IntegrationChoices.h"

class TInstallerActionAddonsInstall : public TInstallerAction {
 public:
  static std::unique_ptr<TInstallerAction> Create() { return std::make_unique<TInstallerActionAddonsInstall>(); }

  // The installer's parameters: "CL" of `addons` (name=value lines) with the
  // switches of the choices, in the order P1, P2, P3, in place of its "%s".
  static std::u16string Parameters(const TAddonChoices& choices, const TRukStringList& addons);

  void Execute() override;
  void PopulateSummary(TInstallerSummaryBuilder& builder) override;
};
