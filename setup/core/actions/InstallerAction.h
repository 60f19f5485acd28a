#pragma once
// Actions: the steps of a run that change the computer. Each runs once on the
// worker thread, reports its own progress in percent, and may describe itself
// for the summary page before anything runs.
#include <atomic>
#include <functional>
#include <string>

#include "Ruk/Base/FileFormats/INI.h"

class TInstaller;
class TInstallerProductInfo;
class TInstallerResources;
class TInstallerScript;
class TInstallerScriptFile;
class TInstallerSummaryBuilder;

// Base of actions and of the smaller update steps, which share the run's
// services.
class TInstallerPersistent {
 public:
  virtual ~TInstallerPersistent() = default;

 protected:
  // The services of the run (through the process-wide run object).
  static TInstaller& Installer();
  // With a trailing delimiter.
  static const std::u16string& DestPath();
  static TInstallerProductInfo& ProductInfo();
  static TInstallerResources& Resources();
  static TRukIniFile& Settings();
  static const TInstallerScript& Script();
  static std::u16string GetString(std::u16string_view section, std::u16string_view key);
  static std::u16string GetCommonString(std::u16string_view key);
  static void SetStatusText(const std::u16string& text);
  // Writes one script entry to its target.
  static void ExtractFile(const TInstallerScriptFile& scriptFile);
  // Creates the folder and its parents; EInstallerInstallError "E3" otherwise.
  static void ForceFolder(const std::u16string& folder);
};

class TInstallerAction : public TInstallerPersistent {
 public:
  using TProgressHandler = std::function<void(TInstallerAction&)>;

  TInstallerAction() = default;
  TInstallerAction(const TInstallerAction&) = delete;
  TInstallerAction& operator=(const TInstallerAction&) = delete;

  virtual void Execute() = 0;
  virtual void PopulateSummary(TInstallerSummaryBuilder& builder) {}
  // Called from another thread while Execute runs; must not block.
  virtual void Cancel() {}

  // Execute, then 100 %.
  void Run();
  void SetProgress(int value);
  int Progress() const { return progress_; }
  void SetProgressHandler(TProgressHandler handler) { onProgress_ = std::move(handler); }

 private:
  std::atomic<int> progress_{0};
  TProgressHandler onProgress_;
};
