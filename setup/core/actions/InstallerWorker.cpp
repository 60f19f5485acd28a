#include "setup/core/actions/InstallerWorker.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "Ruk/Base/Format.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Handles.h"
#include "setup/core/Installer.h"
#include "setup/core/InstallerLog.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/core/actions/CallStackText.h"

namespace {
const std::u16string kRule(20, u'-');

// Waiting on the main thread must keep serving the worker's blocking sends.
void WaitServingSentMessages(HANDLE handle) {
  for (;;) {
    DWORD r = MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_SENDMESSAGE);
    if (r != WAIT_OBJECT_0 + 1) return;
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

// The class name of an action, as the log shows it.
std::u16string ActionName(const TInstallerAction& action) {
  const char* mangled = typeid(action).name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return rukFromUtf8(status == 0 && name ? name.get() : mangled);
}
}  // namespace

std::unique_ptr<TInstallerThread> CreateInstallerThread(TInstaller& installer) {
  return std::make_unique<TInstallerWorker>(installer);
}

TInstallerWorker::TInstallerWorker(TInstaller& installer) : installer_(installer) {
  thread_ = TRukHandle(CreateThread(nullptr, 0, ThreadProc, this, CREATE_SUSPENDED, nullptr));
  if (!thread_.Get()) throw EInstallerGeneralError(u"Cannot start the setup worker");
}

TInstallerWorker::~TInstallerWorker() {
  Terminate();
  WaitServingSentMessages(thread_.Get());
}

void TInstallerWorker::Resume() {
  if (resumed_) return;
  resumed_ = true;
  ResumeThread(thread_.Get());
}

void TInstallerWorker::Terminate() {
  if (terminated_.exchange(true)) return;
  Resume();
  std::lock_guard<std::mutex> guard(lock_);
  if (current_) current_->Cancel();
}

DWORD WINAPI TInstallerWorker::ThreadProc(void* self) {
  static_cast<TInstallerWorker*>(self)->Execute();
  return 0;
}

// The shell links, the shell-cache refresh and the folder lookups of the
// actions need COM on this thread.
void TInstallerWorker::Execute() {
  TRukCoInitializeScope com;
  try {
    PopulateActions();
    RunActions();
  } catch (const ERukException& e) {
    RecordError(e.Message());
  } catch (const std::exception& e) {
    // Out of memory or a runtime failure must not end the process either.
    RecordError(rukFromUtf8(e.what()));
  } catch (...) {
    RecordError(u"Unknown error");
  }
  SetCurrentAction(nullptr);
  installer_.PostNotify(1, terminated_ ? 1 : 0);
}

void TInstallerWorker::PopulateActions() {
  installer_.ProductInfo().PopulateActions([this](TInstallerActionClass create) {
    std::unique_ptr<TInstallerAction> action = create();
    action->SetProgressHandler([this](TInstallerAction&) { ProgressChanged(); });
    actions_.Add(std::move(action));
  });
}

void TInstallerWorker::RunActions() {
  size_t count = actions_.Count();
  for (size_t i = 0; i < count && !terminated_; ++i) {
    const std::u16string name = ActionName(actions_[i]);
    InstallerLog(name + u" started");
    const auto start = std::chrono::steady_clock::now();
    SetCurrentAction(&actions_[i]);
    actions_[i].Run();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const int64_t milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    InstallerLog(rukFormat(u"%s finished in %d ms", name, milliseconds));
  }
}

// The new action's progress is reported after the lock is released, so that
// a main thread waiting for the lock in Terminate never blocks the send.
void TInstallerWorker::SetCurrentAction(TInstallerAction* action) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    current_ = action;
  }
  if (action) ProgressChanged();
}

void TInstallerWorker::ProgressChanged() {
  TInstallerAction* action;
  {
    std::lock_guard<std::mutex> guard(lock_);
    action = current_;
  }
  int current = action ? (action->Progress() & 0xFFFF) : 0;
  installer_.PostNotify(2, static_cast<intptr_t>(actions_.OverallProgress()) * 65536 + current);
  installer_.PostNotify(6, 0);
}

void TInstallerWorker::RecordError(const std::u16string& message) {
  InstallerLog(u"Error: " + message);
  std::u16string entry = message + u"\r\n" + kRule + u"\r\n" + rukCallStackText(2) + u"\r\n" + kRule;
  // The error list belongs to the main thread; the finished notification that
  // follows is what the main thread waits for, so it sees this entry first.
  installer_.Errors().Add(entry);
}
