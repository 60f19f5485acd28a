#pragma once
// What the run needs of its worker thread: start it, tell it to stop, and a
// handle to wait on. The worker of the actions implements it.
#include <windows.h>

#include <memory>

class TInstaller;

class TInstallerThread {
 public:
  virtual ~TInstallerThread() = default;
  // The worker is created suspended; this lets it run.
  virtual void Resume() = 0;
  // Asks the worker to end and cancels its running action; does not wait.
  virtual void Terminate() = 0;
  // Signalled when the worker has ended.
  virtual HANDLE Handle() const = 0;
};

// The worker that runs the product's actions for `installer`.
std::unique_ptr<TInstallerThread> CreateInstallerThread(TInstaller& installer);
