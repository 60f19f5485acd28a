#pragma once
// The program's start-up order: rights and elevation, the run object, the
// uninstaller's move to the temporary folder, then a silent run or the
// wizard. Every error ends in one message box captioned "Setup" (none in a
// silent run with /NOMSGBOX) and in the log when there is one (/LOG).
#include <windows.h>

#include <cstdint>
#include <string>

// Exit codes of the process.
enum TInstallerExitCode : int {
  iecSuccess = 0,
  iecError = 1,            // an error was shown, or the run's Errors are not empty
  iecCancelled = 2,        // elevation refused, or the run was cancelled
  iecRestartNeeded = 3010,  // success, but a file is replaced only at the next restart (not with /NOREBOOTCODE)
};

// What the entry asks of the system and of the run. The program's own host
// forwards to Windows and TInstaller; tests answer with a double.
class IInstallerEntryHost {
 public:
  virtual ~IInstallerEntryHost() = default;

  virtual std::u16string GetCommandLineParams() = 0;
  // The log of /LOG. OpenLog raises the system's error when the file cannot
  // be written; Log drops the text while no log is open.
  virtual std::u16string DefaultLogFileName() = 0;
  virtual void OpenLog(const std::u16string& fileName) = 0;
  virtual void Log(const std::u16string& text) = 0;
  virtual bool HasProductInfoClass() = 0;
  virtual bool IsVistaOrLater() = 0;
  virtual bool IsUserAnAdmin() = 0;
  virtual void InitializeSpawnService(intptr_t window) = 0;
  // False when the user refused; otherwise `exitCode` is the elevated copy's.
  virtual bool RestartElevated(const std::u16string& parameters, DWORD& exitCode) = 0;

  // Folders with a trailing delimiter.
  virtual std::u16string GetTempPath() = 0;
  virtual std::u16string GetModulePath() = 0;
  virtual bool DirectoryExists(const std::u16string& path) = 0;
  // Copies the program and its data file into a new folder below the
  // temporary folder and starts the copy with `parameters`. With `wait`, the
  // copy's exit code once it ended; otherwise 0 once it started.
  virtual DWORD LaunchUninstallerCopy(const std::u16string& parameters, bool wait) = 0;

  // The run object and what the entry asks of it.
  virtual void CreateInstaller(const std::u16string& parameters) = 0;
  virtual bool IsUninstall() = 0;
  virtual void SetDestPath(const std::u16string& path) = 0;
  virtual void InitializeApplication() = 0;
  virtual void InitializeLanguages() = 0;
  virtual bool IsSilent() = 0;
  // Runs the actions and waits, serving the worker's notifications. Without
  // `mayShowBoxes` the locked-file question takes its default (replace at the
  // next restart) instead of being asked.
  virtual void RunSilent(bool mayShowBoxes) = 0;
  virtual void RunWizard() = 0;
  virtual bool HasErrors() = 0;
  // Every entry of Errors followed by CR LF.
  virtual std::u16string ErrorsText() = 0;
  virtual bool WasCancelled() = 0;
  virtual void RunScriptActions() = 0;
  // A file was registered to replace another at the next restart.
  virtual bool RestartNeeded() = 0;

  // Modal, caption "Setup", error icon, one OK button. False when the box
  // could not be shown (no display, no window station).
  virtual bool ShowError(const std::u16string& message) = 0;
};

int RunInstallerEntry(IInstallerEntryHost& host);
