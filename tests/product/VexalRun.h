#pragma once
// A run of the player's setup without setup.exe: the player's product
// information over packages built in memory, a destination below a fresh
// folder, and the actions chosen by the test.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "setup/core/Installer.h"
#include "setup/product/ProductInfoVexal.h"
#include "tests/os/OsTestFolder.h"

using TVexalTestFiles = std::map<std::u16string, std::string>;

// The test product's name: its profile folders and registry entry never meet
// those of the demo product that other tests install at the same time.
inline constexpr char16_t kTestProductName[] = u"Vexal Product Test";

class TVexalTestRun {
 public:
  // `components`: extra Install.xml elements inside <product>.
  explicit TVexalTestRun(std::string components = {}, TVexalTestFiles productFiles = {});
  ~TVexalTestRun();
  TVexalTestRun(const TVexalTestRun&) = delete;
  TVexalTestRun& operator=(const TVexalTestRun&) = delete;

  // Creates the run object with the switches (the destination is added as AUTO's value).
  TInstaller& Create(const std::u16string& switches = {}, const std::u16string& language = u"English.lng");
  // A run as the wizard makes it: no switches, the destination chosen on a page.
  TInstaller& CreateInteractive(const std::u16string& language = u"English.lng");
  // Runs exactly these actions on the worker and waits.
  void RunActions(std::vector<TInstallerActionClass> actions);
  std::u16string Errors() const { return installer->Errors().Text(); }
  // The message of the first error, without the call stack the worker adds.
  std::u16string FirstError() const;

  // Writes the player's settings file into the destination.
  void WriteInstalledSettings(int version, const std::string& more = {}) const;

  TOsTestFolder folder{u"product"};
  std::u16string destination;
  std::unique_ptr<TInstaller> installer;

 private:
  TInstaller& Make(const std::u16string& parameters, const std::u16string& language);

  std::string components_;
  TVexalTestFiles productFiles_;
  TInstallerProductInfoClass saved_ = nullptr;
};
