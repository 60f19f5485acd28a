#pragma once
// The worker thread of a run: builds the product's actions, runs them one
// after another, reports progress and the end to the main thread, and records
// the first error in the run's error list.
#include <atomic>
#include <mutex>

#include "Ruk/Base/Win/Handles.h"
#include "setup/core/InstallerThread.h"
#include "setup/core/actions/InstallerActionList.h"

class TInstallerWorker : public TInstallerThread {
 public:
  explicit TInstallerWorker(TInstaller& installer);
  // Terminates and waits, serving the main thread's sent messages meanwhile.
  ~TInstallerWorker() override;

  void Resume() override;
  void Terminate() override;
  HANDLE Handle() const override { return thread_.Get(); }

  bool Terminated() const { return terminated_; }
  const TInstallerActionList& Actions() const { return actions_; }

 private:
  static DWORD WINAPI ThreadProc(void* self);
  void Execute();
  void PopulateActions();
  void RunActions();
  void SetCurrentAction(TInstallerAction* action);
  void ProgressChanged();
  void RecordError(const std::u16string& message);

  TInstaller& installer_;
  TInstallerActionList actions_;
  TInstallerAction* current_ = nullptr;
  std::mutex lock_;  // guards current_
  std::atomic<bool> terminated_{false};
  bool resumed_ = false;
  TRukHandle thread_;
};
