#pragma once
// The entry's host in the program itself: Windows, the spawn service and the
// one TInstaller of the process.
#include <memory>

#include "setup/core/InstallerEntry.h"

class TInstaller;

class TInstallerEntryHost : public IInstallerEntryHost {
 public:
  TInstallerEntryHost();
  ~TInstallerEntryHost() override;

  std::u16string GetCommandLineParams() override;
  std::u16string DefaultLogFileName() override;
  void OpenLog(const std::u16string& fileName) override;
  void Log(const std::u16string& text) override;
  bool HasProductInfoClass() override;
  bool IsVistaOrLater() override;
  bool IsUserAnAdmin() override;
  void InitializeSpawnService(intptr_t window) override;
  bool RestartElevated(const std::u16string& parameters, DWORD& exitCode) override;
  std::u16string GetTempPath() override;
  std::u16string GetModulePath() override;
  bool DirectoryExists(const std::u16string& path) override;
  DWORD LaunchUninstallerCopy(const std::u16string& parameters, bool wait) override;
  void CreateInstaller(const std::u16string& parameters) override;
  bool IsUninstall() override;
  void SetDestPath(const std::u16string& path) override;
  void InitializeApplication() override;
  void InitializeLanguages() override;
  bool IsSilent() override;
  void RunSilent(bool mayShowBoxes) override;
  void RunWizard() override;
  bool HasErrors() override;
  std::u16string ErrorsText() override;
  bool WasCancelled() override;
  void RunScriptActions() override;
  bool RestartNeeded() override;
  bool ShowError(const std::u16string& message) override;

 private:
  std::unique_ptr<TInstaller> installer_;
};

// The error box of the program: caption "Setup", error icon, one OK button.
// False when it could not be shown.
bool ShowSetupError(const std::u16string& message);
