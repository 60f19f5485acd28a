#pragma once
// A wizard run for page tests: the run object over in-memory packages (an
// install script, an English language file, the two wizard pictures, a
// license), a product whose action list tests choose, a worker that does
// what the test says, and a window to show pages in.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Ruk/UI/Win/Form.h"
#include "setup/core/Installer.h"
#include "setup/ui/pages/InstallerCustomPage.h"
#include "tests/support/TestPackage.h"

struct TPageRunSetup {
  // Inner XML of the script's product element besides its settings.
  std::string ProductGroups =
      "<Actions><File name=\"$DEST\\Vexal.exe\"/><File name=\"$DEST\\Docs\\ReadMe.txt\"/></Actions>";
  // Lines appended to the language file (whole sections).
  std::string ExtraLanguage;
  // Files added to the setup package, and the language file the run loads.
  TTestPackageFiles ExtraSetupFiles;
  std::u16string Language = u"English.lng";
  bool WithLicense = true;
  // The product's action classes, in run order.
  std::vector<TInstallerActionClass> Actions;
  // Runs on the worker thread once the progress page starts the run.
  std::function<void(TInstaller&, const std::atomic<bool>& stop)> Work = [](TInstaller&, const std::atomic<bool>&) {};
};

class TPageTestRun {
 public:
  explicit TPageTestRun(TPageRunSetup setup = {});
  ~TPageTestRun();

  TInstaller& Installer() { return *installer_; }
  // A page as the page list makes it: constructed, then AfterConstruction.
  template <class TPage>
  std::unique_ptr<TPage> MakePage() {
    auto page = std::make_unique<TPage>();
    page->AfterConstruction();
    return page;
  }
  // Parents the page into a shown window, prepares it and shows it, as the
  // wizard window activates a page.
  void Activate(TInstallerCustomPage& page);
  // Takes the page out of the window again (before the page goes).
  void Deactivate(TInstallerCustomPage& page);
  // One window for every run of the process: Wine takes seconds to destroy
  // a shown window.
  static TRukForm& Window();

  // Dispatches what is waiting in the queue, a few rounds.
  static void Pump();
  // Pumps until `done` or about five seconds have passed.
  static bool PumpUntil(const std::function<bool()>& done);

  int ThreadsCreated() const { return threadsCreated_; }
  // The files RunScriptActions started.
  const std::vector<std::u16string>& Executed() const { return executed_; }

 private:
  TInstallerProductInfoClass savedProductInfoClass_;
  int threadsCreated_ = 0;
  std::vector<std::u16string> executed_;
  std::unique_ptr<TInstaller> installer_;
};

// Listens to the run and counts each notification code.
class TNotifyCounter : public IInstallerNotify {
 public:
  explicit TNotifyCounter(TInstaller& installer);
  ~TNotifyCounter() override;
  void Notify(int code, intptr_t) override { ++counts_[code & 7]; }
  int Count(int code) const { return counts_[code & 7]; }

 private:
  TInstaller& installer_;
  int counts_[8] = {};
};
