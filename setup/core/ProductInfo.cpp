/*
 * Answers product facts from the script settings of the run's resources, looking them up again on
 * every call. Of the settings read here, only the product name must be present.
 */
#include "setup/core/ProductInfo.h"

#include <shlobj.h>

#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Shell.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/core/Resources.h"
#include "setup/core/portable/VersionText.h"

// Null until the product registers its class, and HasProductInfoClass tests exactly this.
TInstallerProductInfoClass ProductInfoClass = nullptr;

std::u16string TInstallerProductInfo::GetSetting(std::u16string_view name) const {
  return run_.Resources().Script().GetSetting(name);
}

std::u16string TInstallerProductInfo::GetDefaultPath() const {
  return rukIncludeTrailingPathDelimiter(run_.Resources().ProgramFilesPath() + GetName());
}

std::u16string TInstallerProductInfo::GetDefaultPortablePath() const {
  return rukIncludeTrailingPathDelimiter(rukShellGetFolderPath(CSIDL_DESKTOP) + GetName());
}

std::u16string TInstallerProductInfo::GetHomePage() const { return GetSetting(u"HomePage"); }

std::u16string TInstallerProductInfo::GetName() const {
  std::u16string name = GetSetting(u"ProductName");
  // The folder defaults are built from the name, so an empty ProductName raises instead of giving
  // a path with no product folder.
  if (name.empty()) throw EInstallerGeneralError(u"TInstallerProductInfo.GetName");
  return name;
}

std::u16string TInstallerProductInfo::GetPublisher() const { return GetSetting(u"Publisher"); }

std::u16string TInstallerProductInfo::GetVersion() const { return GetSetting(u"ProductVersion"); }

int TInstallerProductInfo::GetVersionId() const {
  const std::optional<int64_t> id = rukTryStrToInt(GetSetting(u"ProductVersionId"));
  // Only a number within the int range counts: "12" gives 12, while "abc" or "3000000000" gives 0.
  return id && *id >= INT32_MIN && *id <= INT32_MAX ? static_cast<int>(*id) : 0;
}

std::u16string TInstallerProductInfo::GetFullVersion() const {
  // Both parts go in unchecked, so empty settings give just ", ".
  return GetVersion() + u", " + GetSetting(u"BuildDate");
}

std::u16string TInstallerProductInfo::GetVersionNo() const { return GetSetting(u"ProductVersionNo"); }

// The version that GetInstalledVersion reports, formatted through FormatVersionId.
std::u16string TInstallerProductInfo::FormatVersion() const { return FormatVersionId(GetInstalledVersion()); }
