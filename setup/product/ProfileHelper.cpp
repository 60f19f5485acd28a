/*
 * Computes profile folders from the current run's destination and product info. The two
 * convenience calls differ only in which version id they feed to GetProfilePath.
 */
#include "setup/product/ProfileHelper.h"

#include "Ruk/Base/Win/UserAccounts.h"
#include "setup/core/Installer.h"
#include "setup/core/InstallerExceptions.h"

namespace {
constexpr int kFirstVersionWithProductFolder = 4000;

const TInstaller& RunObject() {
  const TInstaller* installer = TInstaller::Current();
  if (!installer) throw EInstallerGeneralError(u"There is no setup run");
  return *installer;
}
}  // namespace

std::u16string TInstallerProfileHelper::GetProfilePath(const TRukUserAccountInfo* account, int versionId) {
  const TInstaller& run = RunObject();
  if (!account) return run.DestPath() + u"Profile\\";
  // Example: installed version 3999 gives the account's AppDataPath + "Vexal3\"; 4000 or above
  // gives the product's name instead.
  std::u16string folder = versionId >= kFirstVersionWithProductFolder ? run.ProductInfo().GetName() : u"Vexal3";
  return account->AppDataPath + folder + u"\\";
}

std::u16string TInstallerProfileHelper::GetTargetProfilePath(const TRukUserAccountInfo* account) {
  return GetProfilePath(account, RunObject().ProductInfo().GetVersionId());
}

std::u16string TInstallerProfileHelper::GetInstalledProfilePath(const TRukUserAccountInfo* account) {
  return GetProfilePath(account, RunObject().ProductInfo().GetInstalledVersion());
}
