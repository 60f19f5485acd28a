#pragma once
// Where the player keeps a user's settings: below the account's roaming
// application-data folder, in a folder named after the product (or "Vexal3"
// for versions before 4), or for a portable installation in the program
// folder's "Profile". Every path ends with a delimiter.
#include <string>

class TRukUserAccountInfo;

class TInstallerProfileHelper {
 public:
  TInstallerProfileHelper() = delete;

  // `account` null: the portable single user.
  static std::u16string GetProfilePath(const TRukUserAccountInfo* account, int versionId);
  // Where the version being installed keeps the account's settings.
  static std::u16string GetTargetProfilePath(const TRukUserAccountInfo* account);
  // Where the installed version keeps them (the "Vexal3" folder when nothing is installed).
  static std::u16string GetInstalledProfilePath(const TRukUserAccountInfo* account);
};
