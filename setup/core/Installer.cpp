/*
 * Builds a setup run from its switches and drives its worker thread. The constructor registers the
 * run as the process's current one, then creates product information, resources and the
 * notification window, and reads the switches that settle mode, options and destination. The
 * worker reaches the main thread through that window, and Notify updates the run's state before
 * telling the listeners.
 */
#include "setup/core/Installer.h"

#include <algorithm>

#include "Ruk/Base/Format.h"
#include "Ruk/Base/SkippedPaths.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Utils/CommandLine.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/MessageWait.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/core/InstallerLog.h"
#include "setup/core/InstallerSpawnService.h"

namespace {
// Set and cleared only by TRegistration, the first member, so Current() already answers while the
// rest of the constructor runs.
TInstaller* currentInstaller = nullptr;

bool HasSwitch(const std::u16string& parameters, const char16_t* name) {
  return TRukCommandLineProcessor::HasSwitch(parameters, name);
}

// "C:\x" and "\\server\share" are absolute; "x", "C:x" and "\x" depend on
// where the program happens to run.
bool IsAbsolutePath(const std::u16string& path) {
  bool drive = path.size() >= 3 && path[1] == u':' && (path[2] == u'\\' || path[2] == u'/');
  return drive || path.starts_with(u"\\\\");
}

std::u16string MakeAbsolute(const std::u16string& path) {
  if (path.empty() || IsAbsolutePath(path)) return path;
  // The first call, with no buffer, returns the size including the terminator. The second returns
  // the length without it, and resize trims to that length. For "sub\x" with current folder C:\a,
  // the result is C:\a\sub\x.
  DWORD length = GetFullPathNameW(rukW(path), 0, nullptr, nullptr);
  if (length == 0) return path;
  std::u16string full(length, u'\0');
  length = GetFullPathNameW(rukW(path), length, rukW(full), nullptr);
  full.resize(length);
  return full;
}
}  // namespace

TInstallerServices TInstallerServices::Standard() {
  TInstallerServices services;
  services.CreateResources = [](const IInstallerRun& run) { return TInstallerResources::CreateForModule(run); };
  services.CreateThread = [](TInstaller& installer) { return CreateInstallerThread(installer); };
  services.ExecuteAsUser = [](const std::u16string& fileName) { TInstallerSpawnService::Execute(fileName); };
  return services;
}

TInstaller::TRegistration::TRegistration(TInstaller* installer) { currentInstaller = installer; }
TInstaller::TRegistration::~TRegistration() { currentInstaller = nullptr; }

TInstaller* TInstaller::Current() { return currentInstaller; }

TInstaller::TInstaller(const std::u16string& parameters, TInstallerServices services)
    : registration_(this), services_(std::move(services)) {
  // Product information comes before the resources, and both come before ReadSwitches, which uses
  // them.
  if (!ProductInfoClass) throw EInstallerGeneralError(u"ProductInfoClass is nil");
  productInfo_ = ProductInfoClass(*this);
  resources_ = services_.CreateResources(*this);
  window_ = std::make_unique<TInstallerNotifyWindow>([this](int code, intptr_t data) { Notify(code, data); });
  // What elevated file work left alone on purpose (a link, a path that
  // resolves elsewhere) goes to the log with the reason.
  rukSetSkipListener([](const TRukSkippedPath& skipped) {
    InstallerLog(u"Left alone: " + skipped.Path + u" (" + skipped.Reason + u")");
  });
  ReadSwitches(parameters);
}

TInstaller::~TInstaller() {
  // The worker is stopped before the skip listener is cleared and before the members it may use
  // are destroyed.
  StopThread();
  rukSetSkipListener({});
}

void TInstaller::ReadSwitches(const std::u16string& parameters) {
  // A package holding Uninstall.ini makes this run an uninstaller, whatever the other switches
  // say.
  if (resources_->ProductPackageHas(u"Uninstall.ini")) {
    ReadUninstallSwitches(parameters);
    return;
  }
  mode_ = TInstallerMode::Install;
  std::u16string destination;
  if (!TRukCommandLineProcessor::GetSwitchValue(parameters, u"AUTO", destination)) {
    // Without /AUTO only Update is set. SetDestPath then keeps Update only when the product can be
    // updated at the default path.
    options_ = InstallerOptionBit(TInstallerOption::Update);
    SetDestPath(productInfo_->GetDefaultPath());
    return;
  }
  options_ = InstallerOptionBit(TInstallerOption::Auto);
  SetDestPath(destination.empty() ? productInfo_->GetDefaultPath() : destination);
  if (HasSwitch(parameters, u"NOBACKUP")) AddOption(TInstallerOption::NoBackup);
  if (HasSwitch(parameters, u"RUN")) AddOption(TInstallerOption::Run);
  if (HasSwitch(parameters, u"UPDATE")) {
    if (!productInfo_->CanUpdate())
      throw EInstallerUpdateError(rukFormat(u"Cannot install update on v%s", productInfo_->FormatVersion()));
    // An update returns here, so /PORTABLE and /SILENT are not read for it.
    return;
  }
  if (HasSwitch(parameters, u"PORTABLE")) AddOption(TInstallerOption::Portable);
  if (HasSwitch(parameters, u"SILENT")) AddOption(TInstallerOption::Silent);
}

// The uninstaller's destination comes from PATH, which the entry reads.
void TInstaller::ReadUninstallSwitches(const std::u16string& parameters) {
  mode_ = TInstallerMode::Uninstall;
  options_ = 0;
  if (!HasSwitch(parameters, u"AUTO")) return;
  AddOption(TInstallerOption::Auto);
  if (HasSwitch(parameters, u"SILENT")) AddOption(TInstallerOption::Silent);
}

void TInstaller::SetDestPath(const std::u16string& path) {
  std::u16string absolute = MakeAbsolute(path);
  if (absolute == destPath_) return;
  // The path is stored expanded and with a trailing delimiter. The installed information is then
  // reloaded for the new folder before Update is decided from it.
  destPath_ = rukIncludeTrailingPathDelimiter(rukExpandFileName(absolute));
  productInfo_->LoadInstalledInfo();
  if (productInfo_->CanUpdate()) AddOption(TInstallerOption::Update);
  else RemoveOption(TInstallerOption::Update);
  // Updating a portable installation stays portable, unless ValidateOptions removes Portable
  // because the folder is under Program Files.
  if (HasOption(TInstallerOption::Update) && productInfo_->IsPortable()) AddOption(TInstallerOption::Portable);
  ValidateOptions();
}

bool TInstaller::HasOption(unsigned ordinal) const { return rukHasInstallerOption(options_, ordinal); }

void TInstaller::SetOption(unsigned ordinal, bool on) {
  TInstallerOptions changed = rukWithInstallerOption(options_, ordinal, on);
  // An unchanged set returns before the fixed-option check, so setting Auto or Silent to its
  // current value does not throw.
  if (changed == options_) return;
  if (rukChangesFixedInstallerOptions(options_, changed)) throw EInstallerMysteryError(u"Invalid Arguments");
  options_ = changed;
  // Validation may undo the request: Portable set for a destination under Program Files is removed
  // again.
  ValidateOptions();
}

void TInstaller::ValidateOptions() {
  if (!productInfo_->CanUpdate()) RemoveOption(TInstallerOption::Update);
  if (IsDestInProgramFiles()) RemoveOption(TInstallerOption::Portable);
}

bool TInstaller::IsDestInProgramFiles() const {
  return rukStartsText(resources_->ProgramFilesPath(), destPath_) ||
         rukStartsText(resources_->ProgramFilesX86Path(), destPath_);
}

void TInstaller::Start(bool wait) {
  // Only an idle run starts, so a second call does nothing.
  if (state_ != TInstallerState::Idle) return;
  if (destPath_.empty()) throw EInstallerInstallError(u"DestPath is empty");
  ValidateOptions();
  InstallerLog(u"Destination: " + destPath_);
  state_ = TInstallerState::Running;
  thread_ = services_.CreateThread(*this);
  thread_->Resume();
  // Waiting while dispatching sent messages lets the worker's notifications and Synchronize calls
  // reach this thread. A plain wait would block both threads.
  if (wait) rukWaitDispatchingSentMessages(thread_->Handle());
}

// The worker may be blocked in a notification to this thread: keep serving
// them until it has ended.
void TInstaller::StopThread() {
  if (!thread_) return;
  // Setting stopping_ first makes every question the worker asks from now on return Abort.
  RequestStop();
  rukWaitDispatchingSentMessages(thread_->Handle());
  thread_.reset();
}

void TInstaller::RequestStop() {
  stopping_ = true;
  if (thread_) thread_->Terminate();
}

// A run being stopped asks nobody: the main thread may be waiting for the
// worker, and a question on top of that wait would hold both for ever.
TInstallerLockedFileAnswer TInstaller::AskLockedFile(const std::u16string& text) {
  TInstallerLockedFileAnswer answer = TInstallerLockedFileAnswer::Abort;
  Synchronize([&] {
    // Runs on the main thread through Synchronize. The answer stays Abort while stopping or when
    // no one answers.
    if (!stopping_ && questions_) answer = questions_->AskLockedFile(text);
  });
  return answer;
}

void TInstaller::RunScriptActions() {
  if (HasErrors() || mode_ == TInstallerMode::Uninstall) return;
  // Actions run by default only when Auto, Update and Run are all set. The Actions settings, keyed
  // by action name, override that default.
  bool byDefault = HasOption(TInstallerOption::Auto) && HasOption(TInstallerOption::Update) &&
                   HasOption(TInstallerOption::Run);
  for (const TInstallerScriptFile& action : resources_->Script().Actions()) {
    if (settings_.ReadBool(u"Actions", action.Name, byDefault))
      services_.ExecuteAsUser(resources_->ExpandPath(action.Name));
  }
}

void TInstaller::AddListener(IInstallerNotify* listener) {
  std::lock_guard guard(lock_);
  listeners_.push_back(listener);
}

void TInstaller::RemoveListener(IInstallerNotify* listener) {
  std::lock_guard guard(lock_);
  auto found = std::find(listeners_.begin(), listeners_.end(), listener);
  if (found != listeners_.end()) listeners_.erase(found);
}

size_t TInstaller::ListenerCount() {
  std::lock_guard guard(lock_);
  return listeners_.size();
}

void TInstaller::Notify(int code, intptr_t data) {
  std::lock_guard guard(lock_);
  if (code == incFinished) {
    state_ = TInstallerState::Finished;
    // Nonzero data with incFinished marks the run as cancelled and records the resources'
    // Common/E4 string as an error.
    if (data != 0) {
      InstallerLog(u"Cancelled");
      cancelled_ = true;
      errors_.Add(resources_->GetString(u"Common", u"E4"));
    }
  }
  // A listener may unregister itself (or another) while being told.
  for (size_t i = listeners_.size(); i-- > 0;) {
    // The recursive lock lets a listener call RemoveListener from inside Notify. The size check
    // skips any index that a removal moved past the end.
    if (i < listeners_.size()) listeners_[i]->Notify(code, data);
  }
}
