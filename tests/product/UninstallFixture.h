#pragma once
// An uninstall run of the engine without Uninstall.exe: the uninstall data
// and the script built in memory, a product information whose installed
// version a test sets, and a destination below a scratch folder. The stand-ins
// of the player's files record what was done to them in a log of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "setup/core/Installer.h"
#include "tests/os/OsTestFolder.h"

class UninstallTest : public ::testing::Test {
 public:
  // The installed version the product information reports.
  static inline int installedVersion = 0;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the run in uninstall mode over `uninstallIni` and sets the
  // destination. `switches` as the uninstaller's command line.
  TInstaller& MakeRun(const std::string& uninstallIni, const std::u16string& switches = u"/AUTO /SILENT");
  // Runs the product's actions on the worker and waits for the end.
  void RunActions();
  // An "Uninstall.ini" text listing `entries`, with the count they give.
  static std::string UninstallIni(std::initializer_list<const char*> entries);

  // Copies a built stand-in ("files/Elevator.exe") to a path below the
  // destination.
  void PlaceStandin(const std::string& built, const std::u16string& relative) const;
  std::string StandinLog() const;
  void Write(const std::u16string& relative, const std::string& text = "x") const;
  bool FileThere(const std::u16string& relative) const { return rukFileExists(destination + relative); }
  bool FolderThere(const std::u16string& relative) const { return rukDirectoryExists(destination + relative); }

  TOsTestFolder folder{u"uninstall"};
  std::u16string destination;  // folder.Path + "Vexal Dest\"
  std::unique_ptr<TInstaller> installer;

 private:
  TInstallerProductInfoClass savedProductInfo_ = nullptr;
  std::u16string log_;
};
