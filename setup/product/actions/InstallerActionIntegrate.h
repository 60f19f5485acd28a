#pragma once
// Registers the player with the system (file types, default programs, the
// shell menu) through its helper program, as the user chose.
#include <memory>
#include <string>

#include "setup/core/actions/InstallerAction.h"
#include "setup/product/actions/IntegrationChoices.h"

class TInstallerActionIntegrate : public TInstallerAction {
 public:
  static std::unique_ptr<TInstallerAction> Create() { return std::make_unique<TInstallerActionIntegrate>(); }

  // The helper's switches, each with a leading blank; empty when nothing is
  // chosen. The association dialog is asked for only where the system shows
  // one (Windows 8 and later) and someone is there to answer it.
  static std::u16string Switches(const TIntegrationChoices& choices, bool win8OrLater, bool autoMode);

  void Execute() override;
  void PopulateSummary(TInstallerSummaryBuilder& builder) override;
};
