#pragma once
// A smaller step of the preparation action: it removes what an earlier
// version left behind or migrates a profile. It gets the deletion list so
// that it can add entries or take back those it keeps.
#include "setup/core/actions/InstallerAction.h"

class TRukStringList;

class TInstallerUpdateTask : public TInstallerPersistent {
 public:
  TInstallerUpdateTask() = default;
  TInstallerUpdateTask(const TInstallerUpdateTask&) = delete;
  TInstallerUpdateTask& operator=(const TInstallerUpdateTask&) = delete;

  virtual void Execute(TRukStringList& deletionList) = 0;
};
