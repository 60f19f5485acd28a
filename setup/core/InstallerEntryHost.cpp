/*
 * Implements the entry's host for the real program: most calls forward to Windows, the spawn
 * service, the log or the one TInstaller held in installer_. CreateInstaller must come before
 * every call that dereferences installer_; only RestartNeeded tests for a missing run. The
 * wizard's unit reaches the entry through the static TInstallerUserInterface, and an empty hook is
 * either skipped (InitializeApplication, ChooseLanguage) or turned into an error (RunWizard).
 */
#include "setup/core/InstallerEntryHost.h"

#include <windows.h>
#include <shlobj.h>
#include <versionhelpers.h>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Utils/CommandLine.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/Installer.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/core/InstallerLog.h"
#include "setup/core/InstallerSilentQuestions.h"
#include "setup/core/InstallerSpawnService.h"
#include "setup/core/InstallerUserInterface.h"
#include "setup/core/UninstallerLauncher.h"

// A function-local static is built on first use, so the wizard's unit can fill its hooks during
// start-up whatever order the program's static objects are initialised in.
TInstallerUserInterface& InstallerUserInterface() {
  static TInstallerUserInterface userInterface;
  return userInterface;
}

bool ShowSetupError(const std::u16string& message) {
  // 0 or -1 (the dialog's own failure) when it could not be shown.
  return MessageBoxW(nullptr, rukW(message), L"Setup", MB_OK | MB_ICONERROR) > 0;
}

TInstallerEntryHost::TInstallerEntryHost() = default;

// The run goes before the broker's window: its worker may still report.
TInstallerEntryHost::~TInstallerEntryHost() {
  installer_.reset();
  TInstallerSpawnService::Finalize();
}

std::u16string TInstallerEntryHost::GetCommandLineParams() { return TRukCommandLineProcessor::GetCommandLineParams(); }

// The name is taken from the local time of this call, so two calls a second apart give different
// names.
std::u16string TInstallerEntryHost::DefaultLogFileName() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return TInstallerLog::DefaultFileName(now);
}

void TInstallerEntryHost::OpenLog(const std::u16string& fileName) {
  // GetLastError is read straight after the failed Open, before anything else can overwrite it.
  // The first line names the program file, which tells apart the processes that append to one
  // shared log.
  if (!TInstallerLog::Open(fileName)) throw ERukOSError(GetLastError(), u"Cannot write the log " + fileName);
  TInstallerLog::Write(u"Program: " + rukGetModuleFileName());
}

void TInstallerEntryHost::Log(const std::u16string& text) { TInstallerLog::Write(text); }
bool TInstallerEntryHost::HasProductInfoClass() { return ProductInfoClass != nullptr; }
bool TInstallerEntryHost::IsVistaOrLater() { return IsWindowsVistaOrGreater(); }
bool TInstallerEntryHost::IsUserAnAdmin() { return ::IsUserAnAdmin(); }
void TInstallerEntryHost::InitializeSpawnService(intptr_t window) { TInstallerSpawnService::Initialize(window); }

bool TInstallerEntryHost::RestartElevated(const std::u16string& parameters, DWORD& exitCode) {
  return TInstallerSpawnService::RestartElevated(parameters, exitCode);
}

std::u16string TInstallerEntryHost::GetTempPath() { return rukGetTempPath(); }
std::u16string TInstallerEntryHost::GetModulePath() { return rukGetModulePath(); }
bool TInstallerEntryHost::DirectoryExists(const std::u16string& path) { return rukDirectoryExists(path); }

DWORD TInstallerEntryHost::LaunchUninstallerCopy(const std::u16string& parameters, bool wait) {
  return TInstallerUninstallLauncher::Launch(rukGetModuleFileName(), rukGetTempPath(), parameters, wait);
}

void TInstallerEntryHost::CreateInstaller(const std::u16string& parameters) {
  installer_ = std::make_unique<TInstaller>(parameters);
  // The run's first log line is its mode and full version, e.g. "Install, version " followed by
  // ProductVersion, ", " and BuildDate.
  const bool uninstall = installer_->Mode() == TInstallerMode::Uninstall;
  TInstallerLog::Write((uninstall ? u"Uninstall, version " : u"Install, version ") +
                       installer_->ProductInfo().GetFullVersion());
}

bool TInstallerEntryHost::IsUninstall() { return installer_->Mode() == TInstallerMode::Uninstall; }
void TInstallerEntryHost::SetDestPath(const std::u16string& path) { installer_->SetDestPath(path); }

void TInstallerEntryHost::InitializeApplication() {
  if (InstallerUserInterface().InitializeApplication) InstallerUserInterface().InitializeApplication();
}

// Without a language dialog (Auto, which a silent run implies, a single
// language, or no wizard in the program) the resources pick the language
// that fits the user's display language.
void InitializeInstallerLanguages(TInstaller& installer) {
  auto& choose = InstallerUserInterface().ChooseLanguage;
  if (!choose || installer.HasOption(TInstallerOption::Auto) || installer.Resources().LanguageFiles().Count() < 2) {
    installer.Resources().InitializeLanguages();
    return;
  }
  // An empty answer from the dialog means English, so "English.lng" is passed explicitly rather
  // than an empty name.
  std::u16string file = choose(installer);
  installer.Resources().InitializeLanguages(file.empty() ? u"English.lng" : file);
}

void TInstallerEntryHost::InitializeLanguages() { InitializeInstallerLanguages(*installer_); }

bool TInstallerEntryHost::IsSilent() { return installer_->HasOption(TInstallerOption::Silent); }
void TInstallerEntryHost::RunSilent(bool mayShowBoxes) {
  // The questions object is declared before the scope that refers to it, so it is destroyed after
  // the scope. Both end when Start returns.
  TInstallerSilentQuestions questions(mayShowBoxes);
  TInstallerQuestionsScope answering(*installer_, questions);
  installer_->Start(true);
}

void TInstallerEntryHost::RunWizard() {
  auto& runWizard = InstallerUserInterface().RunWizard;
  // A program built without the wizard can still run, but only silently, and the message says
  // which switches to use.
  if (!runWizard) throw EInstallerGeneralError(u"This program has no setup wizard; start it with /AUTO /SILENT");
  runWizard(*installer_);
}

bool TInstallerEntryHost::HasErrors() { return installer_->HasErrors(); }
std::u16string TInstallerEntryHost::ErrorsText() { return installer_->Errors().Text(); }
bool TInstallerEntryHost::WasCancelled() { return installer_->WasCancelled(); }
void TInstallerEntryHost::RunScriptActions() { installer_->RunScriptActions(); }
// Unlike the other run calls, this gives false instead of dereferencing null when no run was
// created.
bool TInstallerEntryHost::RestartNeeded() { return installer_ && installer_->RestartNeeded(); }
bool TInstallerEntryHost::ShowError(const std::u16string& message) { return ShowSetupError(message); }
