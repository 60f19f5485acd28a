#pragma once
// A run of the engine without setup.exe: packages built in memory, a product
// information answering from the script alone, and a destination to set.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "setup/core/InstallerRun.h"
#include "setup/core/ProductInfo.h"
#include "setup/core/Resources.h"
#include "setup/core/package/SetupPackageReader.h"

using TTestFiles = std::map<std::u16string, std::string>;

std::unique_ptr<TSetupPackageReader> MakeTestPackage(const TTestFiles& files);

class TTestProductInfo : public TInstallerProductInfo {
 public:
  using TInstallerProductInfo::TInstallerProductInfo;
  int installedVersion = 0;
  bool CanUpdate() const override { return false; }
  bool IsPortable() const override { return false; }
  int GetInstalledVersion() const override { return installedVersion; }
  void LoadInstalledInfo() override {}
  void PopulateActions(const TInstallerActionProc&) const override {}
  void PopulatePages(const TInstallerPageProc&) const override {}
};

class TTestRun : public IInstallerRun {
 public:
  TTestRun(const TTestFiles& setupFiles, const TTestFiles& productFiles);
  using TCreateResources = std::function<std::unique_ptr<TInstallerResources>(const IInstallerRun&)>;
  explicit TTestRun(const TCreateResources& createResources);

  const std::u16string& DestPath() const override { return destPath; }
  TInstallerProductInfo& ProductInfo() const override { return *productInfo; }
  TInstallerResources& Resources() const override { return *resources; }

  std::u16string destPath;
  std::unique_ptr<TTestProductInfo> productInfo;
  std::unique_ptr<TInstallerResources> resources;
};

// A minimal Install.xml with the settings the engine reads.
std::string TestScript(const std::string& productName = "Vexal Test", const std::string& extra = "");
