#pragma once
// A worker on a thread of its own that does the test's `work` and ends;
// Terminate only raises the stop flag that the work may watch.
#include <windows.h>

#include <atomic>
#include <functional>
#include <utility>

#include "Ruk/Base/Win/Handles.h"
#include "setup/core/InstallerThread.h"

class TInstaller;

class TFakeInstallerThread : public TInstallerThread {
 public:
  using TWork = std::function<void(TInstaller&, const std::atomic<bool>& stop)>;
  TFakeInstallerThread(TInstaller& installer, TWork work) : installer_(installer), work_(std::move(work)) {}
  ~TFakeInstallerThread() override {
    if (thread_) WaitForSingleObject(thread_.Get(), INFINITE);
  }
  void Resume() override { thread_.Reset(CreateThread(nullptr, 0, &Entry, this, 0, nullptr)); }
  void Terminate() override { stop_ = true; }
  HANDLE Handle() const override { return thread_.Get(); }

 private:
  static DWORD WINAPI Entry(void* self) {
    auto* thread = static_cast<TFakeInstallerThread*>(self);
    thread->work_(thread->installer_, thread->stop_);
    return 0;
  }
  TInstaller& installer_;
  TWork work_;
  std::atomic<bool> stop_{false};
  TRukHandle thread_;
};
