// A product that only extracts its files and deploys the uninstaller. It
// stands in until a real product registers its own class, which always wins:
// this one is registered only when none is. Delete the file to drop it.
#include <memory>

#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/ProductInfo.h"
#include "setup/core/actions/InstallerActionExtract.h"

namespace {
class TExtractOnlyProductInfo : public TInstallerProductInfo {
 public:
  using TInstallerProductInfo::TInstallerProductInfo;

  bool CanUpdate() const override { return rukFileExists(Run().DestPath() + u"Uninstall.exe"); }
  bool IsPortable() const override { return false; }
  int GetInstalledVersion() const override { return 0; }
  void LoadInstalledInfo() override {}
  void PopulateActions(const TInstallerActionProc& add) const override { add(&TInstallerActionExtract::Create); }
  void PopulatePages(const TInstallerPageProc&) const override {}
};

std::unique_ptr<TInstallerProductInfo> CreateExtractOnlyProductInfo(const IInstallerRun& run) {
  return std::make_unique<TExtractOnlyProductInfo>(run);
}

[[maybe_unused]] const bool kRegistered = [] {
  if (!ProductInfoClass) ProductInfoClass = &CreateExtractOnlyProductInfo;
  return true;
}();
}  // namespace
