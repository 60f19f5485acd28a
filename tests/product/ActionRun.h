#pragma once
// A run object for one product action at a time: packages built in memory,
// the demo product's language keys the actions use, a destination below a
// fresh folder. Actions are executed on the test's own thread.
#include <map>
#include <memory>
#include <string>

#include "setup/core/Installer.h"
#include "tests/os/OsTestFolder.h"

using TActionRunFiles = std::map<std::u16string, std::string>;

class TActionRun {
 public:
  // `scriptExtra`: elements inside <product> of Install.xml; `setupFiles`
  // are added to the SETUP package beside Install.xml and English.lng.
  explicit TActionRun(const std::u16string& switches = u"/AUTO", const std::string& scriptExtra = {},
                      const TActionRunFiles& setupFiles = {});
  ~TActionRun();
  TActionRun(const TActionRun&) = delete;
  TActionRun& operator=(const TActionRun&) = delete;

  TInstaller& Installer() { return *installer_; }
  TRukIniFile& Settings() { return installer_->Settings(); }
  // The summary that `action` gives for the current settings.
  std::u16string Summary(TInstallerAction& action);

  TOsTestFolder folder{u"actions"};
  std::u16string destination;  // folder.Path + "Vexal Dest\"

 private:
  TInstallerProductInfoClass saved_ = nullptr;
  std::unique_ptr<TInstaller> installer_;
};
