#include "setup/core/InstallerEntry.h"

#include "Ruk/Base/Format.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Utils/CommandLine.h"
#include "setup/core/InstallerExceptions.h"

namespace {
enum class TRightsOutcome { Continue, Ended };

// On Vista and later a non-administrator restarts elevated and ends with the
// elevated copy's exit code; the elevated copy connects to its broker.
TRightsOutcome SettleRights(IInstallerEntryHost& host, const std::u16string& parameters, int& exitCode) {
  if (host.IsVistaOrLater()) {
    std::u16string window;
    if (TRukCommandLineProcessor::GetSwitchValue(parameters, u"SKIPUAC", window)) {
      host.InitializeSpawnService(static_cast<intptr_t>(rukStrToIntDef(window, 0)));
    } else if (!host.IsUserAnAdmin()) {
      DWORD childExitCode = 0;
      exitCode = host.RestartElevated(parameters, childExitCode) ? static_cast<int>(childExitCode) : iecCancelled;
      return TRightsOutcome::Ended;
    }
  }
  if (!host.IsUserAnAdmin()) throw EInstallerNoAdminRightsError();
  return TRightsOutcome::Continue;
}

// True when this process goes on as the uninstaller; false when it handed
// the work to a copy of itself in the temporary folder.
bool SettleUninstaller(IInstallerEntryHost& host, const std::u16string& parameters) {
  std::u16string path;
  if (TRukCommandLineProcessor::GetSwitchValue(parameters, u"PATH", path) && host.DirectoryExists(path)) {
    host.SetDestPath(path);
    return true;
  }
  // A copy already runs from its own folder inside the temporary folder.
  if (rukStartsText(host.GetTempPath(), host.GetModulePath()))
    throw EInstallerMysteryError(u"Cannot Start the Uninstaller");
  host.LaunchUninstallerCopy(rukFormat(u"/%s=\"%s\" %s", u"PATH", host.GetModulePath(), parameters));
  return false;
}

int RunOutcome(IInstallerEntryHost& host) {
  if (host.WasCancelled()) return iecCancelled;
  return host.HasErrors() ? iecError : iecSuccess;
}

int Run(IInstallerEntryHost& host, const std::u16string& parameters) {
  if (!host.HasProductInfoClass()) throw EInstallerGeneralError(u"ProductInfoClass is nil");
  int exitCode = iecSuccess;
  if (SettleRights(host, parameters, exitCode) == TRightsOutcome::Ended) return exitCode;
  host.CreateInstaller(parameters);
  if (host.IsUninstall() && !SettleUninstaller(host, parameters)) return iecSuccess;
  host.InitializeApplication();
  host.InitializeLanguages();
  if (!host.IsSilent()) {
    host.RunWizard();
    return RunOutcome(host);
  }
  host.RunSilent();
  if (host.HasErrors()) {
    host.ShowError(host.ErrorsText());
    return RunOutcome(host);
  }
  host.RunScriptActions();
  return iecSuccess;
}
}  // namespace

int RunInstallerEntry(IInstallerEntryHost& host) {
  std::u16string parameters = host.GetCommandLineParams();
  try {
    return Run(host, parameters);
  } catch (const ERukException& error) {
    host.ShowError(error.Message());
    return iecError;
  }
}
