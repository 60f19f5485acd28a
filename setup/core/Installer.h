#pragma once
// The one object of a setup run: mode and options from the switches, the
// destination, the user's choices, the errors, the product information and
// the setup resources; it starts the worker and carries the worker's
// notifications to the listeners on the main thread.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/StringList.h"
#include "setup/core/InstallerNotify.h"
#include "setup/core/InstallerNotifyWindow.h"
#include "setup/core/InstallerQuestions.h"
#include "setup/core/InstallerRun.h"
#include "setup/core/InstallerThread.h"
#include "setup/core/ProductInfo.h"
#include "setup/core/Resources.h"
#include "setup/core/portable/InstallerOptions.h"

class TInstaller;

// The collaborators a run creates. Standard() gives the program's own; tests
// replace what they must observe.
struct TInstallerServices {
  std::function<std::unique_ptr<TInstallerResources>(const IInstallerRun&)> CreateResources;
  std::function<std::unique_ptr<TInstallerThread>(TInstaller&)> CreateThread;
  // Opens a file as the desktop user.
  std::function<void(const std::u16string&)> ExecuteAsUser;

  static TInstallerServices Standard();
};

class TInstaller : public IInstallerRun {
 public:
  // `parameters`: the command line without the program path.
  explicit TInstaller(const std::u16string& parameters, TInstallerServices services = TInstallerServices::Standard());
  ~TInstaller() override;
  TInstaller(const TInstaller&) = delete;
  TInstaller& operator=(const TInstaller&) = delete;

  // The run of this process, or null.
  static TInstaller* Current();

  const std::u16string& DestPath() const override { return destPath_; }
  TInstallerProductInfo& ProductInfo() const override { return *productInfo_; }
  TInstallerResources& Resources() const override { return *resources_; }
  TRukIniFile& Settings() { return settings_; }
  TRukStringList& Errors() { return errors_; }
  const TRukStringList& Errors() const { return errors_; }
  TInstallerMode Mode() const { return mode_; }
  TInstallerOptions Options() const { return options_; }
  TInstallerState State() const { return state_; }
  // The worker was told to terminate before it finished.
  bool WasCancelled() const { return cancelled_; }
  HWND NotifyWindow() const { return window_->Handle(); }

  // A relative path is taken against the current folder first.
  void SetDestPath(const std::u16string& path);
  bool HasOption(TInstallerOption option) const { return HasOption(static_cast<unsigned>(option)); }
  bool HasOption(unsigned ordinal) const;
  // Raises EInstallerMysteryError "Invalid Arguments" for Auto and Silent.
  void SetOption(TInstallerOption option, bool on) { SetOption(static_cast<unsigned>(option), on); }
  void SetOption(unsigned ordinal, bool on);
  void ValidateOptions();
  bool IsDestInProgramFiles() const;
  bool HasErrors() const { return !errors_.Empty(); }

  // Starts the worker once; with `wait`, returns when it has ended, serving
  // its notifications meanwhile.
  void Start(bool wait);
  // Stops the worker and waits for it; a question it asks meanwhile is
  // answered Abort without being shown.
  void StopThread();
  // Tells the worker to stop without waiting: for a caller that the worker
  // may be waiting for.
  void RequestStop();
  // The script's programs, after an install without errors.
  void RunScriptActions();

  void AddListener(IInstallerNotify* listener);
  void RemoveListener(IInstallerNotify* listener);
  size_t ListenerCount();
  // From the worker: block until the main thread has delivered them.
  void PostNotify(int code, intptr_t value) const { window_->PostNotify(code, value); }
  void PostText(int code, const std::u16string& text) const { window_->PostText(code, text); }
  // From the worker: runs `call` on the main thread and waits for it.
  void Synchronize(const std::function<void()>& call) const { window_->Synchronize(call); }
  // Main thread: who answers the locked-file question; none answers Abort.
  void SetQuestions(IInstallerQuestions* questions) { questions_ = questions; }
  // From the worker: asks on the main thread and waits for the answer.
  TInstallerLockedFileAnswer AskLockedFile(const std::u16string& text);
  // A file was registered to replace another at the next restart.
  void NoteRestartNeeded() { restartNeeded_ = true; }
  bool RestartNeeded() const { return restartNeeded_; }
  // Main thread only: to every listener, the last registered first.
  void Notify(int code, intptr_t data);

 private:
  // Keeps the process-wide reference exactly as long as the object is being
  // built or alive.
  class TRegistration {
   public:
    explicit TRegistration(TInstaller* installer);
    ~TRegistration();
  };

  void ReadSwitches(const std::u16string& parameters);
  void ReadUninstallSwitches(const std::u16string& parameters);
  void AddOption(TInstallerOption option) { options_ |= InstallerOptionBit(option); }
  void RemoveOption(TInstallerOption option) { options_ &= static_cast<TInstallerOptions>(~InstallerOptionBit(option)); }

  TRegistration registration_;
  TInstallerServices services_;
  std::recursive_mutex lock_;
  TRukIniFile settings_;
  std::vector<IInstallerNotify*> listeners_;
  TRukStringList errors_;
  std::unique_ptr<TInstallerProductInfo> productInfo_;
  std::unique_ptr<TInstallerResources> resources_;
  std::unique_ptr<TInstallerNotifyWindow> window_;
  std::u16string destPath_;
  TInstallerMode mode_ = TInstallerMode::Install;
  TInstallerOptions options_ = 0;
  TInstallerState state_ = TInstallerState::Idle;
  bool cancelled_ = false;
  bool stopping_ = false;
  IInstallerQuestions* questions_ = nullptr;
  std::atomic<bool> restartNeeded_{false};
  std::unique_ptr<TInstallerThread> thread_;  // last: stopped before anything else goes
};

// Who answers the run's question while the scope lives.
class TInstallerQuestionsScope {
 public:
  TInstallerQuestionsScope(TInstaller& installer, IInstallerQuestions& questions) : installer_(installer) {
    installer_.SetQuestions(&questions);
  }
  ~TInstallerQuestionsScope() { installer_.SetQuestions(nullptr); }
  TInstallerQuestionsScope(const TInstallerQuestionsScope&) = delete;
  TInstallerQuestionsScope& operator=(const TInstallerQuestionsScope&) = delete;

 private:
  TInstaller& installer_;
};
