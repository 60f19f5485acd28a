#pragma once
// Creates the install script's shortcuts in the places the user allowed
// (desktop, start menu).
#include <memory>

#include "Ruk/Base/StringList.h"
#include "setup/core/actions/InstallerAction.h"

class TInstallerActionShortcuts : public TInstallerAction {
 public:
  using TSystemCheck = bool (*)();

  // `isWin8OrLater` answers whether the system is Windows 8 or later.
  explicit TInstallerActionShortcuts(TSystemCheck isWin8OrLater = nullptr);
  static std::unique_ptr<TInstallerAction> Create() { return std::make_unique<TInstallerActionShortcuts>(); }

  void Execute() override;
  void PopulateSummary(TInstallerSummaryBuilder& builder) override;

 private:
  void HandleEntry(const TInstallerScriptFile& entry);
  bool IsAllowedPlace(const std::u16string& name) const;

  TSystemCheck isWin8OrLater_;
  // The folder macros the user allows ("$DESKTOP", "$STARTMENU").
  TRukStringList FFolderMacros;
};
