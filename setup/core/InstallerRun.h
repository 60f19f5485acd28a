#pragma once
// What the setup resources and the product information ask of the run they
// belong to. TInstaller answers; tests answer with a small fake.
#include <string>

class TInstallerProductInfo;
class TInstallerResources;

class IInstallerRun {
 public:
  virtual ~IInstallerRun() = default;
  // With a trailing path delimiter; empty until the destination is set.
  virtual const std::u16string& DestPath() const = 0;
  virtual TInstallerProductInfo& ProductInfo() const = 0;
  virtual TInstallerResources& Resources() const = 0;
};
