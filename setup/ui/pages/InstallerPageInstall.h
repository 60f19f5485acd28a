#pragma once
// The progress page: entering it starts the worker; the worker's progress
// and status texts arrive as notifications of the run, and the page counts
// as done once the worker has finished. The uninstall progress page is the
// same page with its own texts.
#include <cstdint>

#include "setup/core/InstallerNotify.h"
#include "setup/ui/pages/InstallerPage.h"

class TRukProgressBar;

class TInstallerPageInstall : public TInstallerPage, public IInstallerNotify {
 public:
  // Listens to the run from construction to destruction; the window
  // registers first, so the page hears every notification before it.
  TInstallerPageInstall() : TInstallerPageInstall(u"TInstallerPageInstall") {}
  ~TInstallerPageInstall() override;

  bool CanGoBack() const override { return false; }
  bool CanGoNext() const override { return finished_; }
  // The overall bar's position.
  int GetProgress() const override;
  // Starts the worker without waiting; once started, entering again does nothing.
  void Prepare() override;
  void Notify(int code, intptr_t data) override;

  bool Finished() const { return finished_; }
  TRukLabel& StatusLabel() { return *status_; }
  TRukProgressBar& ActionBar() { return *actionBar_; }
  TRukProgressBar& OverallBar() { return *overallBar_; }

 protected:
  explicit TInstallerPageInstall(std::u16string_view className);
  void CreateControls() override;
  void Localize() override;

 private:
  void ShowProgress(uint32_t percentages);
  void ShowStatus(const std::u16string& text);
  void RepaintNow();

  TRukLabel* status_ = nullptr;
  bool finished_ = false;
  TRukProgressBar* actionBar_ = nullptr;
  TRukProgressBar* overallBar_ = nullptr;
};

class TInstallerPageUninstall : public TInstallerPageInstall {
 public:
  TInstallerPageUninstall() : TInstallerPageInstall(u"TInstallerPageUninstall") {}
};
