#include "setup/core/InstallerEntry.h"

#include "Ruk/Base/Format.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Utils/CommandLine.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/core/UninstallerLauncher.h"

namespace {
bool HasSwitch(const std::u16string& parameters, const char16_t* name) {
  return TRukCommandLineProcessor::HasSwitch(parameters, name);
}

// One start of the program: its switches for reporting, and the way the run
// ends (exit code, box, log).
class TEntryRun {
 public:
  TEntryRun(IInstallerEntryHost& host, std::u16string parameters)
      : host_(host),
        parameters_(std::move(parameters)),
        noBoxes_(HasSwitch(parameters_, u"NOMSGBOX") && HasSwitch(parameters_, u"SILENT")),
        plainSuccess_(HasSwitch(parameters_, u"NOREBOOTCODE")) {}

  int Execute() {
    int exitCode = iecError;
    try {
      StartLog();
      exitCode = Run();
    } catch (const ERukException& error) {
      Fail(error.Message());
    }
    host_.Log(rukFormat(u"Exit code %d", exitCode));
    return exitCode;
  }

 private:
  void StartLog() {
    std::u16string fileName;
    if (!TRukCommandLineProcessor::GetSwitchValue(parameters_, u"LOG", fileName)) return;
    if (fileName.empty()) fileName = host_.DefaultLogFileName();
    host_.OpenLog(fileName);
    logFile_ = fileName;
    host_.Log(u"Setup started");
    host_.Log(u"Command line: " + parameters_);
  }

  // What a process started by this one is given: the same log, named first
  // so that it wins over the /LOG the parameters may hold.
  std::u16string Forwarded() const {
    if (logFile_.empty()) return parameters_;
    return rukFormat(u"/LOG=\"%s\" %s", logFile_, parameters_);
  }

  int Run() {
    if (!host_.HasProductInfoClass()) throw EInstallerGeneralError(u"ProductInfoClass is nil");
    int exitCode = iecSuccess;
    if (SettleRights(exitCode)) return exitCode;
    host_.CreateInstaller(parameters_);
    if (host_.IsUninstall() && !SettleUninstaller(exitCode)) return exitCode;
    host_.InitializeApplication();
    host_.InitializeLanguages();
    if (!host_.IsSilent()) {
      host_.RunWizard();
      return RunOutcome();
    }
    host_.RunSilent(!noBoxes_);
    if (host_.HasErrors()) {
      host_.Log(u"The run ended with errors");
      Report(host_.ErrorsText());
      return RunOutcome();
    }
    host_.RunScriptActions();
    return SuccessCode();
  }

  // True when this process has ended its part: on Vista and later a
  // non-administrator restarts elevated and ends with the elevated copy's
  // exit code; the elevated copy connects to its broker.
  bool SettleRights(int& exitCode) {
    if (host_.IsVistaOrLater()) {
      std::u16string window;
      if (TRukCommandLineProcessor::GetSwitchValue(parameters_, u"SKIPUAC", window)) {
        host_.InitializeSpawnService(static_cast<intptr_t>(rukStrToIntDef(window, 0)));
      } else if (!host_.IsUserAnAdmin()) {
        host_.Log(u"Restarting with administrator rights");
        DWORD childExitCode = 0;
        if (host_.RestartElevated(Forwarded(), childExitCode)) {
          exitCode = static_cast<int>(childExitCode);
        } else {
          host_.Log(u"The user refused to give administrator rights");
          exitCode = iecCancelled;
        }
        return true;
      }
    }
    if (!host_.IsUserAnAdmin()) throw EInstallerNoAdminRightsError();
    return false;
  }

  // True when this process goes on as the uninstaller; false when it handed
  // the work to a copy of itself in the temporary folder. An unattended
  // uninstall waits for the copy and ends with its exit code, which the
  // caller reads; a copy that cannot start is an error.
  bool SettleUninstaller(int& exitCode) {
    std::u16string path;
    if (TRukCommandLineProcessor::GetSwitchValue(parameters_, u"PATH", path) && host_.DirectoryExists(path)) {
      host_.SetDestPath(path);
      return true;
    }
    // A copy already runs from the folder that its launcher made.
    if (TInstallerUninstallLauncher::IsCopyFolder(host_.GetTempPath(), host_.GetModulePath()))
      throw EInstallerMysteryError(u"Cannot Start the Uninstaller");
    host_.Log(u"Starting the uninstaller from the temporary folder");
    exitCode = static_cast<int>(host_.LaunchUninstallerCopy(
        rukFormat(u"/%s=\"%s\" %s", u"PATH", host_.GetModulePath(), Forwarded()), host_.IsSilent()));
    return false;
  }

  int SuccessCode() {
    if (!host_.RestartNeeded()) return iecSuccess;
    host_.Log(u"A restart is needed to finish");
    return plainSuccess_ ? iecSuccess : iecRestartNeeded;
  }

  int RunOutcome() {
    if (host_.WasCancelled()) return iecCancelled;
    return host_.HasErrors() ? iecError : SuccessCode();
  }

  void Fail(const std::u16string& message) {
    host_.Log(u"Error: " + message);
    Report(message);
  }

  // A box that cannot be shown changes nothing of the exit code, which says
  // failure already; the log tells why nobody saw it.
  void Report(const std::u16string& message) {
    if (noBoxes_) return;
    if (host_.ShowError(message)) return;
    host_.Log(u"The error box could not be shown: " + ERukOSError::MessageFor(GetLastError(), u""));
  }

  IInstallerEntryHost& host_;
  const std::u16string parameters_;
  const bool noBoxes_;
  const bool plainSuccess_;
  std::u16string logFile_;
};
}  // namespace

int RunInstallerEntry(IInstallerEntryHost& host) { return TEntryRun(host, host.GetCommandLineParams()).Execute(); }
