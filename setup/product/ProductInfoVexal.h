#pragma once
// The player's answers to the engine: where it is installed already, what is
// installed in the destination, and which actions and pages make up a run.
#include <memory>
#include <string>

#include "Ruk/Base/FileFormats/INI.h"
#include "setup/core/ProductInfo.h"
#include "setup/product/VexalRunRules.h"

// Where to look for an earlier installation: the names of its entries in the
// list of installed programs and the window class of the running player.
struct TVexalInstallationProbe {
  std::u16string Name = u"Vexal";
  std::u16string OldName = u"Vexal3";
  std::u16string WindowClass = u"TVexalMainForm";
};

class TProductInfoVexal : public TInstallerProductInfo {
 public:
  using TInstallerProductInfo::TInstallerProductInfo;
  static std::unique_ptr<TInstallerProductInfo> Create(const IInstallerRun& run);

  std::u16string GetDefaultPath() const override;
  bool CanUpdate() const override;
  bool IsPortable() const override;
  int GetInstalledVersion() const override;
  void LoadInstalledInfo() override;
  void PopulateActions(const TInstallerActionProc& add) const override;
  void PopulatePages(const TInstallerPageProc& add) const override;

  // The folder of an earlier installation (with a trailing delimiter): from
  // the list of installed programs, else from the running player. A running
  // player whose image path cannot be read counts as not found, so the
  // folder is never empty on success.
  static bool FindInstallation(std::u16string& folder, const TVexalInstallationProbe& probe = {});

  // The facts of the current run that decide its actions and pages.
  TVexalRunFacts RunFacts() const;
  // The player's settings file in the destination as last loaded.
  const TRukIniFile& InstalledSettings() const { return settings_; }

 private:
  TRukIniFile settings_;
};

// The action class of each kind of action; null while that action is not built.
TInstallerActionClass VexalActionClass(TVexalAction action);
// The page class of each kind of page.
TInstallerPageClass VexalPageClass(TVexalPage page);

// Replaces the target's section by the source's (empty when the source has none).
void CopyIniSection(const TRukIniFile& source, TRukIniFile& target, std::u16string_view section = u"Integration");
