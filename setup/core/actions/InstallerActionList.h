#pragma once
// The actions of a run, in run order; every action weighs the same in the
// overall progress.
#include "Ruk/Base/ObjectList.h"
#include "setup/core/actions/InstallerAction.h"

class TInstallerActionList : public TRukObjectList<TInstallerAction> {
 public:
  // The integer mean of the actions' progress; 0 for no actions.
  int OverallProgress() const {
    if (Empty()) return 0;
    long long sum = 0;
    for (const TInstallerAction& action : *this) sum += action.Progress();
    return static_cast<int>(sum / static_cast<long long>(Count()));
  }
};
