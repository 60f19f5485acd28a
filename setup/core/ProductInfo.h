#pragma once
// The engine's questions to the product it installs. The base class answers
// from the install script; the product derives its own class and registers
// it as ProductInfoClass.
#include <functional>
#include <memory>
#include <string>

#include "setup/core/InstallerRun.h"

class TInstallerAction;
class TInstallerCustomPage;

// Class references: each makes a new object of its class.
using TInstallerActionClass = std::unique_ptr<TInstallerAction> (*)();
using TInstallerPageClass = std::unique_ptr<TInstallerCustomPage> (*)();
using TInstallerActionProc = std::function<void(TInstallerActionClass)>;
using TInstallerPageProc = std::function<void(TInstallerPageClass)>;

class TInstallerProductInfo {
 public:
  explicit TInstallerProductInfo(const IInstallerRun& run) : run_(run) {}
  virtual ~TInstallerProductInfo() = default;
  TInstallerProductInfo(const TInstallerProductInfo&) = delete;
  TInstallerProductInfo& operator=(const TInstallerProductInfo&) = delete;

  // The program-files folder + GetName, with a trailing delimiter.
  virtual std::u16string GetDefaultPath() const;
  // The user's desktop + GetName, with a trailing delimiter.
  virtual std::u16string GetDefaultPortablePath() const;
  virtual std::u16string GetHomePage() const;
  // The destination holds an installation that this setup may update.
  virtual bool CanUpdate() const = 0;
  virtual bool IsPortable() const = 0;
  // Version id of the installation in the destination, 0 when none.
  virtual int GetInstalledVersion() const = 0;
  // "ProductName"; EInstallerGeneralError when the script has none.
  virtual std::u16string GetName() const;
  virtual std::u16string GetPublisher() const;
  virtual std::u16string GetVersion() const;
  // "ProductVersionId", 0 when it is not a number.
  virtual int GetVersionId() const;
  // GetVersion, ", " and the build date.
  virtual std::u16string GetFullVersion() const;
  // Reads what is installed in the destination; called when it changes.
  virtual void LoadInstalledInfo() = 0;
  // The action classes of a run, in run order.
  virtual void PopulateActions(const TInstallerActionProc& add) const = 0;
  // The wizard page classes, in order.
  virtual void PopulatePages(const TInstallerPageProc& add) const = 0;

  // The version as the list of installed programs shows it.
  std::u16string GetVersionNo() const;
  // GetInstalledVersion as text: 5110 is "5.11".
  std::u16string FormatVersion() const;

 protected:
  const IInstallerRun& Run() const { return run_; }
  std::u16string GetSetting(std::u16string_view name) const;

 private:
  const IInstallerRun& run_;
};

using TInstallerProductInfoClass = std::unique_ptr<TInstallerProductInfo> (*)(const IInstallerRun& run);

// Set by the product's unit when the program starts.
extern TInstallerProductInfoClass ProductInfoClass;
