#pragma once
// Which actions and wizard pages make up a run of the player's setup, and
// which installed versions it updates. Pure rules over the run's mode and
// options, so that they can be checked without a run.
#include <string>
#include <vector>

#include "setup/core/portable/InstallerOptions.h"

// The oldest and newest installed version ids that are updated in place;
// anything else is installed over.
constexpr int kVexalOldestUpdatable = 3500;
constexpr int kVexalNewestUpdatable = 5399;

bool VexalCanUpdate(int installedVersion);

enum class TVexalAction {
  CloseApplications,
  Prepare,
  AddonsInstall,
  Extract,
  Config,
  Integrate,
  Shortcuts,
  UpdateShellCache,
  UninstallIntegration,
  UninstallFiles,
};

enum class TVexalPage { Welcome, License, Setup, Addons, Integration, ReadyToInstall, UninstallParams };

struct TVexalRunFacts {
  TInstallerMode mode = TInstallerMode::Install;
  TInstallerOptions options = 0;
  std::u16string languageName;
  bool win10OrLater = false;
};

// The add-ons are offered only to Russian-speaking users of an interactive run.
bool VexalAddonsAvailable(TInstallerOptions options, const std::u16string& languageName);
// In run order.
std::vector<TVexalAction> VexalActions(const TVexalRunFacts& facts);
// In wizard order.
std::vector<TVexalPage> VexalPages(const TVexalRunFacts& facts);
