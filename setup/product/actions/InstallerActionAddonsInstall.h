#pragma once
// Starts the add-on installer carried in the setup package with switches for
// the add-ons the user chose. It runs elevated from a private folder of the
// temporary folder, held unchanged while it runs and deleted once it ended.
#include <memory>
#include <string>

#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Win/Handles.h"
#include "setup/core/actions/InstallerAction.h"
#include "setup/product/actions/IntegrationChoices.h"

class TInstallerActionAddonsInstall : public TInstallerAction {
 public:
  static std::unique_ptr<TInstallerAction> Create() { return std::make_unique<TInstallerActionAddonsInstall>(); }

  // The installer's parameters: "CL" of `addons` (name=value lines) with the
  // switches of the choices, in the order P1, P2, P3, in place of its "%s".
  static std::u16string Parameters(const TAddonChoices& choices, const TRukStringList& addons);

  TInstallerActionAddonsInstall();

  void Execute() override;
  // Stops waiting for the add-on installer, which runs on.
  void Cancel() override;
  void PopulateSummary(TInstallerSummaryBuilder& builder) override;

 private:
  TRukHandle cancelEvent_;
};
