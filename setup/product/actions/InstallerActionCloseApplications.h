#pragma once
// Closes every running window of the player and its companion tools, so that
// no file of the installation is in use while it is backed up, deleted or
// replaced.
#include <windows.h>

#include <memory>

#include "Ruk/Base/Win/Handles.h"
#include "setup/core/actions/InstallerAction.h"

class TInstallerActionCloseApplications : public TInstallerAction {
 public:
  struct TTiming {
    DWORD PauseMs;        // after each pass, for the closed programs to end
    int MaxPasses;        // then the extraction's locked-file handling takes over
    UINT CloseTimeoutMs;  // per close message; a hung window is given up at once
  };
  static constexpr TTiming kTiming{2000, 15, 5000};

  explicit TInstallerActionCloseApplications(TTiming timing = kTiming);
  static std::unique_ptr<TInstallerAction> Create() {
    return std::make_unique<TInstallerActionCloseApplications>();
  }

  void Execute() override;
  void Cancel() override;
  // The passes of the last Execute.
  int Passes() const { return passes_; }

 private:
  // Sends the close message to the first window of every class; true when
  // any was found.
  bool CloseFirstWindows() const;
  bool WaitOrCancelled(DWORD milliseconds) const;

  TTiming timing_;
  TRukHandle cancelEvent_;
  int passes_ = 0;
};
