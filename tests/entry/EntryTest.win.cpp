/*
 * Drives RunInstallerEntry through a recording host to pin down the order of startup calls and the
 * exit code for every way a run ends. TFakeHost answers each query from a public field, records
 * each action call as a string, and throws from the call named by failAt. ShowError collects
 * boxes, and Log keeps lines only once a log is open. Each test sets fields, runs the entry once
 * per host, and compares the calls, boxes, log lines and return value.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Strings.h"
#include "setup/core/InstallerEntry.h"
#include "setup/core/InstallerEntryHost.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/product/ProductInfoVexal.h"

namespace {
// Records what the entry asks, in order, and answers from its fields.
class TFakeHost : public IInstallerEntryHost {
 public:
  std::u16string parameters;
  // By default the host is an administrator on Vista or later with a registered product, so an
  // untouched host goes straight to the wizard.
  bool productInfoClass = true, vista = true, admin = true, refuseElevation = false;
  DWORD elevatedExitCode = 0;
  std::u16string tempPath = u"C:\\Users\\u\\Temp\\", modulePath = u"C:\\Program Files\\Vexal\\";
  std::vector<std::u16string> existingFolders;
  // These answer the outcome queries the entry asks after its run; errors and cancelled together
  // make a cancelled run.
  bool uninstall = false, silent = false, errors = false, cancelled = false, restartNeeded = false;
  bool boxesWork = true;
  bool mayShowBoxes = true;  // as the silent run was told
  bool launchFails = false;
  DWORD copyExitCode = 0;
  const char16_t* failAt = nullptr;  // the call that raises
  std::vector<std::string> calls;
  std::vector<std::u16string> shown;
  std::u16string logFile;
  std::vector<std::u16string> logged;

  std::u16string GetCommandLineParams() override { return parameters; }
  std::u16string DefaultLogFileName() override { return u"C:\\Temp\\Setup dated.log"; }
  void OpenLog(const std::u16string& fileName) override {
    if (fileName.starts_with(u"Z:\\")) throw ERukOSError(ERROR_PATH_NOT_FOUND, u"Cannot write the log " + fileName);
    logFile = fileName;
  }
  void Log(const std::u16string& text) override {
    // Lines logged before OpenLog are dropped, so a test sees only what comes after the entry
    // decides to log.
    if (!logFile.empty()) logged.push_back(text);
  }
  bool HasProductInfoClass() override { return productInfoClass; }
  bool IsVistaOrLater() override { return vista; }
  bool IsUserAnAdmin() override { return admin; }
  void InitializeSpawnService(intptr_t window) override { Call("InitializeSpawnService " + std::to_string(window)); }
  // Records the parameters given to the elevated copy; on refusal exitCode is left untouched and
  // false is returned.
  bool RestartElevated(const std::u16string& p, DWORD& exitCode) override {
    Call("RestartElevated " + rukToUtf8(p));
    if (!refuseElevation) exitCode = elevatedExitCode;
    return !refuseElevation;
  }
  std::u16string GetTempPath() override { return tempPath; }
  std::u16string GetModulePath() override { return modulePath; }
  bool DirectoryExists(const std::u16string& path) override {
    return std::find(existingFolders.begin(), existingFolders.end(), path) != existingFolders.end();
  }
  // The call is recorded before launchFails is checked, so a failed launch is still the last call;
  // only a waiting launch returns the copy's code, and an interactive one gives 0.
  DWORD LaunchUninstallerCopy(const std::u16string& p, bool wait) override {
    Call(std::string("LaunchUninstallerCopy ") + (wait ? "waiting " : "") + rukToUtf8(p));
    if (launchFails) throw ERukOSError(ERROR_ACCESS_DENIED, u"Uninstall.exe");
    return wait ? copyExitCode : 0;
  }
  void CreateInstaller(const std::u16string& p) override { Call("CreateInstaller " + rukToUtf8(p)); }
  bool IsUninstall() override { return uninstall; }
  void SetDestPath(const std::u16string& path) override { Call("SetDestPath " + rukToUtf8(path)); }
  void InitializeApplication() override { Call("InitializeApplication"); }
  void InitializeLanguages() override { Call("InitializeLanguages"); }
  bool IsSilent() override { return silent; }
  void RunSilent(bool boxes) override {
    mayShowBoxes = boxes;
    Call("RunSilent");
  }
  void RunWizard() override { Call("RunWizard"); }
  bool HasErrors() override { return errors; }
  std::u16string ErrorsText() override { return u"first\r\nsecond\r\n"; }
  bool WasCancelled() override { return cancelled; }
  void RunScriptActions() override { Call("RunScriptActions"); }
  bool RestartNeeded() override { return restartNeeded; }
  // A failing box leaves ERROR_ACCESS_DENIED as the last error, which the entry quotes in the log.
  bool ShowError(const std::u16string& message) override {
    if (!boxesWork) {
      SetLastError(ERROR_ACCESS_DENIED);
      return false;
    }
    shown.push_back(message);
    return true;
  }

 private:
  // failAt matches by prefix, so "CreateInstaller" fires whatever parameters follow; the call is
  // recorded before the throw, so it is the last one in calls.
  void Call(const std::string& what) {
    calls.push_back(what);
    if (failAt && what.starts_with(rukToUtf8(failAt))) throw EInstallerUpdateError(u"Cannot install update on v4.80");
  }
};

using Calls = std::vector<std::string>;
}  // namespace

// InitializeSpawnService runs first and gets 0 when /SKIPUAC carries no number; the untouched
// parameters then go to CreateInstaller.
TEST(Entry, WizardRunInOrder) {
  TFakeHost host;
  host.parameters = u"/SKIPUAC=abc";  // not a number: the service makes its own window
  EXPECT_EQ(RunInstallerEntry(host), iecSuccess);
  EXPECT_EQ(host.calls, (Calls{"InitializeSpawnService 0", "CreateInstaller /SKIPUAC=abc", "InitializeApplication",
                               "InitializeLanguages", "RunWizard"}));
  EXPECT_TRUE(host.shown.empty());
}

// Errors alone give iecError, but errors together with cancellation give iecCancelled, so
// cancellation takes priority.
TEST(Entry, WizardOutcomeGivesTheExitCode) {
  TFakeHost failed;
  failed.errors = true;
  EXPECT_EQ(RunInstallerEntry(failed), iecError);
  TFakeHost cancelled;
  cancelled.errors = cancelled.cancelled = true;
  EXPECT_EQ(RunInstallerEntry(cancelled), iecCancelled);
  EXPECT_TRUE(failed.shown.empty());  // the wizard's finish page shows them
}

// A silent success ends with RunSilent and then RunScriptActions. A silent failure stops after
// RunSilent and shows ErrorsText in one box, as a cancelled run does too.
TEST(Entry, SilentRun) {
  TFakeHost ok;
  ok.silent = true;
  EXPECT_EQ(RunInstallerEntry(ok), iecSuccess);
  EXPECT_EQ(ok.calls.back(), "RunScriptActions");
  EXPECT_EQ(ok.calls[ok.calls.size() - 2], "RunSilent");

  TFakeHost failed;
  failed.silent = failed.errors = true;
  EXPECT_EQ(RunInstallerEntry(failed), iecError);
  EXPECT_EQ(failed.shown, (std::vector<std::u16string>{u"first\r\nsecond\r\n"}));
  EXPECT_EQ(failed.calls.back(), "RunSilent");  // no post-install programs

  TFakeHost cancelled;
  cancelled.silent = cancelled.errors = cancelled.cancelled = true;
  EXPECT_EQ(RunInstallerEntry(cancelled), iecCancelled);
  EXPECT_EQ(cancelled.shown.size(), 1u);
}

// A non-administrator without /SKIPUAC only restarts elevated, and gets back the copy's code, or
// iecCancelled with no box when refused. With /SKIPUAC the process is itself the elevated copy, so
// lacking rights is an error box after the spawn service gets 4242. Before Vista no elevation is
// attempted and nothing is called.
TEST(Entry, ElevationAndRights) {
  TFakeHost parent;
  parent.admin = false;
  parent.elevatedExitCode = 1;
  parent.parameters = u"/AUTO";
  EXPECT_EQ(RunInstallerEntry(parent), 1);  // the elevated child's code
  EXPECT_EQ(parent.calls, (Calls{"RestartElevated /AUTO"}));
  EXPECT_TRUE(parent.shown.empty());

  TFakeHost refused;
  refused.admin = false;
  refused.refuseElevation = true;
  EXPECT_EQ(RunInstallerEntry(refused), iecCancelled);
  EXPECT_TRUE(refused.shown.empty());

  TFakeHost childWithoutRights;
  childWithoutRights.admin = false;
  childWithoutRights.parameters = u"/SKIPUAC=4242 /AUTO";
  EXPECT_EQ(RunInstallerEntry(childWithoutRights), iecError);
  EXPECT_EQ(childWithoutRights.calls, (Calls{"InitializeSpawnService 4242"}));
  EXPECT_EQ(childWithoutRights.shown,
            (std::vector<std::u16string>{u"Administrator rights are required to process this operation."}));

  TFakeHost oldSystem;
  oldSystem.vista = oldSystem.admin = false;
  oldSystem.parameters = u"/SKIPUAC=7";  // read only on Vista and later
  EXPECT_EQ(RunInstallerEntry(oldSystem), iecError);
  EXPECT_TRUE(oldSystem.calls.empty());
}

// A missing product class fails before any host call; an exception from CreateInstaller becomes
// one box holding its message, and no further calls are made.
TEST(Entry, EveryStartupErrorIsOneMessageBox) {
  TFakeHost noProduct;
  noProduct.productInfoClass = false;
  EXPECT_EQ(RunInstallerEntry(noProduct), iecError);
  EXPECT_EQ(noProduct.shown, (std::vector<std::u16string>{u"ProductInfoClass is nil"}));
  EXPECT_TRUE(noProduct.calls.empty());

  TFakeHost updateRefused;
  updateRefused.failAt = u"CreateInstaller";
  EXPECT_EQ(RunInstallerEntry(updateRefused), iecError);
  EXPECT_EQ(updateRefused.shown, (std::vector<std::u16string>{u"Cannot install update on v4.80"}));
  EXPECT_EQ(updateRefused.calls.size(), 1u);
}

// The program's own host over the product class that the player's unit
// registers, as in setup.exe; only a build without that unit has none, and
// then the entry stops with the one message.
TEST(Entry, ProgramHostFindsThePlayersProductClass) {
  struct TRecordingHost : TInstallerEntryHost {
    std::vector<std::u16string> shown;
    bool ShowError(const std::u16string& message) override {
      shown.push_back(message);
      return true;
    }
  };
  // The real host depends on the registered TProductInfoVexal factory; clearing it is undone
  // before the checks, so a failing check leaves the class in place for later tests.
  EXPECT_EQ(ProductInfoClass, &TProductInfoVexal::Create);
  EXPECT_TRUE(TRecordingHost().HasProductInfoClass());

  const TInstallerProductInfoClass registered = ProductInfoClass;
  ProductInfoClass = nullptr;  // a build without the player's unit
  TRecordingHost withoutProduct;
  const int exitCode = RunInstallerEntry(withoutProduct);
  ProductInfoClass = registered;
  EXPECT_EQ(exitCode, iecError);
  EXPECT_EQ(withoutProduct.shown, (std::vector<std::u16string>{u"ProductInfoClass is nil"}));
}

TEST(Entry, UninstallerMovesToItsOwnTemporaryFolder) {
  TFakeHost launcher;
  launcher.uninstall = true;
  launcher.parameters = u"/PATH=D:\\gone /AUTO";  // a folder that does not exist
  EXPECT_EQ(RunInstallerEntry(launcher), iecSuccess);
  // The module path, quoted, comes first in the copy's parameters, ahead of the caller's /PATH,
  // which is passed on unchanged.
  EXPECT_EQ(launcher.calls.back(),
            "LaunchUninstallerCopy /PATH=\"C:\\Program Files\\Vexal\\\" /PATH=D:\\gone /AUTO");
  EXPECT_TRUE(launcher.shown.empty());

  TFakeHost copy;
  copy.uninstall = true;
  copy.modulePath = u"c:\\users\\U\\temp\\Uninstall-0A1B2C3D\\";  // case differs from the temp folder
  copy.existingFolders = {u"C:\\Program Files\\Vexal\\"};
  copy.parameters = u"/PATH=\"C:\\Program Files\\Vexal\\\" /AUTO";
  EXPECT_EQ(RunInstallerEntry(copy), iecSuccess);
  // calls[0] is CreateInstaller; the copy takes the destination from the quoted /PATH with its
  // quotes removed, after checking that the folder exists.
  EXPECT_EQ(copy.calls[1], "SetDestPath C:\\Program Files\\Vexal\\");
  EXPECT_EQ(copy.calls.back(), "RunWizard");

  // A copy whose installation folder is gone must not start another copy.
  TFakeHost copyWithoutFolder;
  copyWithoutFolder.uninstall = true;
  copyWithoutFolder.modulePath = u"C:\\USERS\\U\\TEMP\\Uninstall-0A1B2C3D\\";
  // No /PATH is given, so no destination folder exists; the copy stops with one box after
  // CreateInstaller instead of starting another copy.
  EXPECT_EQ(RunInstallerEntry(copyWithoutFolder), iecError);
  EXPECT_EQ(copyWithoutFolder.shown, (std::vector<std::u16string>{u"Cannot Start the Uninstaller"}));
  EXPECT_EQ(copyWithoutFolder.calls.size(), 1u);  // only CreateInstaller
}

// Only the folder that the launcher makes marks a copy: an installation that
// merely lies in the temporary folder uninstalls like any other.
TEST(Entry, InstallationInsideTheTemporaryFolderHandsOverToACopy) {
  // The temp folder itself, a subfolder of it, a folder inside an Uninstall- folder, a name one
  // character short and one with X as its last character are all treated as installations, so each
  // hands over to a copy.
  for (const char16_t* folder : {u"C:\\Users\\u\\Temp\\", u"C:\\Users\\u\\Temp\\Vexal\\",
                                 u"C:\\Users\\u\\Temp\\Uninstall-0A1B2C3D\\Vexal\\",
                                 u"C:\\Users\\u\\Temp\\Uninstall-0A1B2C3\\", u"C:\\Users\\u\\Temp\\Uninstall-0A1B2C3X\\"}) {
    TFakeHost installed;
    installed.uninstall = true;
    installed.modulePath = folder;
    EXPECT_EQ(RunInstallerEntry(installed), iecSuccess) << rukToUtf8(folder);
    EXPECT_TRUE(installed.calls.back().starts_with("LaunchUninstallerCopy")) << rukToUtf8(folder);
    EXPECT_TRUE(installed.shown.empty());
  }
}

// An unattended uninstall ends with its copy's exit code (a restart that the
// copy needs too); an interactive one returns once the copy started. A copy
// that cannot start is a failure like any other: exit code 1 and its box,
// which /NOMSGBOX keeps from a silent run.
TEST(Entry, UninstallerLaunchOutcome) {
  struct Case {
    const char16_t* parameters;
    bool launchFails;
    DWORD copyExitCode;
    int exitCode;
    size_t boxes;
  } cases[] = {
      {u"/AUTO /SILENT", false, 0, iecSuccess, 0},
      {u"/AUTO /SILENT", false, 1, iecError, 0},
      {u"/AUTO /SILENT", false, iecRestartNeeded, iecRestartNeeded, 0},
      {u"/AUTO", false, 1, iecSuccess, 0},
      {u"/AUTO /SILENT", true, 0, iecError, 1},
      {u"/AUTO /SILENT /NOMSGBOX", true, 0, iecError, 0},
      {u"", true, 0, iecError, 1},
  };
  // Silent runs wait for the copy and pass its code through, except that 1 becomes iecError.
  // Interactive runs don't wait, so the copy's 1 is ignored. A failed launch gives iecError and a
  // box, unless a silent run has /NOMSGBOX.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << rukToUtf8(c.parameters) << c.launchFails << c.copyExitCode);
    TFakeHost launcher;
    launcher.uninstall = true;
    launcher.parameters = c.parameters;
    // Kept in step with the switch, so that IsSilent and the parameters never disagree.
    launcher.silent = launcher.parameters.find(u"/SILENT") != std::u16string::npos;
    launcher.launchFails = c.launchFails;
    launcher.copyExitCode = c.copyExitCode;
    EXPECT_EQ(RunInstallerEntry(launcher), c.exitCode);
    EXPECT_EQ(launcher.calls.back().starts_with("LaunchUninstallerCopy waiting"), launcher.silent);
    EXPECT_EQ(launcher.shown.size(), c.boxes);
  }
}

// One exit code for every way a run ends, as a deployment tool reads it.
TEST(Entry, ExitCodes) {
  struct {
    const char* name;
    bool silent, errors, cancelled, restartNeeded;
    const char16_t* switches;
    int exitCode;
  } cases[] = {
      {"wizard success", false, false, false, false, u"", iecSuccess},
      {"silent success", true, false, false, false, u"/AUTO /SILENT", iecSuccess},
      {"silent failure", true, true, false, false, u"/AUTO /SILENT", iecError},
      {"silent cancelled", true, true, true, false, u"/AUTO /SILENT", iecCancelled},
      {"wizard cancelled", false, true, true, false, u"", iecCancelled},
      {"restart needed", true, false, false, true, u"/AUTO /SILENT", iecRestartNeeded},
      {"restart needed, wizard", false, false, false, true, u"", iecRestartNeeded},
      {"restart needed, plain 0 asked", true, false, false, true, u"/AUTO /SILENT /NOREBOOTCODE", iecSuccess},
      {"failure with a restart pending", true, true, false, true, u"/AUTO /SILENT", iecError},
  };
  // Cancellation outranks errors, and errors outrank a pending restart. A restart gives
  // iecRestartNeeded in the wizard and in silent runs alike, unless /NOREBOOTCODE asks for plain
  // success.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFakeHost host;
    host.silent = c.silent;
    host.errors = c.errors;
    host.cancelled = c.cancelled;
    host.restartNeeded = c.restartNeeded;
    host.parameters = c.switches;
    EXPECT_EQ(RunInstallerEntry(host), c.exitCode);
  }
}

// Without /LOG no log is opened. /LOG=name opens that file without its quotes, and a bare /LOG
// uses the default name. The first lines are the start and the full command line, the last is the
// exit code. A log that cannot be opened fails before any call.
TEST(Entry, LogOnlyWhenAskedWithTheExitCodeLast) {
  TFakeHost quiet;
  quiet.silent = true;
  quiet.parameters = u"/AUTO /SILENT";
  RunInstallerEntry(quiet);
  EXPECT_TRUE(quiet.logFile.empty());

  TFakeHost named;
  named.silent = true;
  named.parameters = u"/AUTO /SILENT /LOG=\"C:\\My Logs\\setup run.log\"";
  RunInstallerEntry(named);
  EXPECT_EQ(named.logFile, u"C:\\My Logs\\setup run.log");
  ASSERT_GE(named.logged.size(), 3u);
  EXPECT_EQ(named.logged[0], u"Setup started");
  EXPECT_EQ(named.logged[1], u"Command line: " + named.parameters);
  EXPECT_EQ(named.logged.back(), u"Exit code 0");

  TFakeHost dated;
  dated.parameters = u"/LOG";
  RunInstallerEntry(dated);
  EXPECT_EQ(dated.logFile, u"C:\\Temp\\Setup dated.log");

  // A log that cannot be written is a failure of the start, told in the box.
  TFakeHost unwritable;
  unwritable.silent = true;
  unwritable.parameters = u"/AUTO /SILENT /LOG=Z:\\none\\x.log";
  EXPECT_EQ(RunInstallerEntry(unwritable), iecError);
  ASSERT_EQ(unwritable.shown.size(), 1u);
  EXPECT_NE(unwritable.shown[0].find(u"Cannot write the log Z:\\none\\x.log"), std::u16string::npos);
  EXPECT_TRUE(unwritable.calls.empty());
}

// The elevated copy and the uninstaller's copy write to the same log, named
// first so that it wins over a /LOG of the parameters.
TEST(Entry, ProcessesStartedByTheEntryShareItsLog) {
  TFakeHost parent;
  parent.admin = false;
  parent.parameters = u"/LOG /AUTO";
  parent.elevatedExitCode = 3010;
  EXPECT_EQ(RunInstallerEntry(parent), 3010);
  // Even a bare /LOG becomes the explicit default name at the front of the elevated parameters,
  // and the parent logs the child's 3010 as its own exit code; the launcher inserts its log after
  // /PATH.
  EXPECT_EQ(parent.calls, (Calls{"RestartElevated /LOG=\"C:\\Temp\\Setup dated.log\" /LOG /AUTO"}));
  EXPECT_EQ(parent.logged.back(), u"Exit code 3010");

  TFakeHost launcher;
  launcher.uninstall = true;
  launcher.parameters = u"/AUTO /LOG=C:\\u.log";
  RunInstallerEntry(launcher);
  EXPECT_EQ(launcher.calls.back(),
            "LaunchUninstallerCopy /PATH=\"C:\\Program Files\\Vexal\\\" /LOG=\"C:\\u.log\" /AUTO /LOG=C:\\u.log");
}

// In a silent run, /NOMSGBOX suppresses the box and RunSilent gets false, while startup errors
// still reach the log with an "Error: " prefix. Either switch on its own still shows the one box.
TEST(Entry, NoMessageBoxInASilentRunWithNoMsgBox) {
  TFakeHost failed;
  failed.silent = failed.errors = true;
  failed.parameters = u"/AUTO /SILENT /NOMSGBOX /LOG";
  EXPECT_EQ(RunInstallerEntry(failed), iecError);
  EXPECT_TRUE(failed.shown.empty());
  EXPECT_FALSE(failed.mayShowBoxes);  // the locked-file question takes its default
  EXPECT_EQ(failed.logged.back(), u"Exit code 1");

  TFakeHost startup;
  startup.productInfoClass = false;
  startup.parameters = u"/AUTO /SILENT /NOMSGBOX /LOG";
  EXPECT_EQ(RunInstallerEntry(startup), iecError);
  EXPECT_TRUE(startup.shown.empty());
  EXPECT_NE(std::find(startup.logged.begin(), startup.logged.end(), u"Error: ProductInfoClass is nil"),
            startup.logged.end());

  // Without it a silent failure still shows its one box; with it but without
  // SILENT the window of the run is there anyway.
  TFakeHost boxed;
  boxed.silent = boxed.errors = true;
  boxed.parameters = u"/AUTO /SILENT";
  RunInstallerEntry(boxed);
  EXPECT_EQ(boxed.shown.size(), 1u);
  EXPECT_TRUE(boxed.mayShowBoxes);
  TFakeHost windowed;
  windowed.productInfoClass = false;
  windowed.parameters = u"/AUTO /NOMSGBOX";
  RunInstallerEntry(windowed);
  EXPECT_EQ(windowed.shown.size(), 1u);
}

// Where no box can be shown the run still fails, and the log says why
// nobody saw it.
TEST(Entry, AnErrorBoxThatCannotBeShownIsLogged) {
  // RunWizard throws and the box then fails, so before the last line the log holds the error and
  // then the failed box with the OS message for the code ShowError left.
  TFakeHost host;
  host.boxesWork = false;
  host.failAt = u"RunWizard";
  host.parameters = u"/LOG";
  EXPECT_EQ(RunInstallerEntry(host), iecError);
  ASSERT_GE(host.logged.size(), 3u);
  EXPECT_EQ(host.logged[host.logged.size() - 3], u"Error: Cannot install update on v4.80");
  EXPECT_EQ(host.logged[host.logged.size() - 2],
            u"The error box could not be shown: " + ERukOSError::MessageFor(ERROR_ACCESS_DENIED, u""));
}
