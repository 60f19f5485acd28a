#pragma once
// The user accounts of the machine with their profile and roaming
// application-data folders, read from the system's profile list, so that the
// settings of users who are not logged on can be reached too.
#include <memory>
#include <string>

#include "Ruk/Base/Object.h"
#include "Ruk/Base/ObjectList.h"

class TRukUserAccountInfo : public TRukObject {
 public:
  // Both folders get a trailing delimiter.
  TRukUserAccountInfo(std::u16string userName, std::u16string additional, const std::u16string& profilePath,
                      const std::u16string& appDataPath);

  // Two accounts are the same account when their profile folders are
  // spelled identically.
  bool Equals(const TRukUserAccountInfo& other) const { return ProfilePath == other.ProfilePath; }

  std::u16string Additional;
  std::u16string UserName;
  std::u16string AppDataPath;
  std::u16string ProfilePath;
};

class TRukUserAccountInfoList : public TRukObjectList<TRukUserAccountInfo> {
 public:
  // Adds the account unless an equal one is listed (then it is freed).
  // True when added.
  bool AddUnique(std::unique_ptr<TRukUserAccountInfo> account);
};

class TRukUserAccounts {
 public:
  // The current user first, then every account of the profile list whose
  // profile folder exists and whose folders can be read. Raises ERukOSError
  // only when expanding a profile folder's environment variables fails.
  static std::unique_ptr<TRukUserAccountInfoList> Enumerate();
  static void Populate(TRukUserAccountInfoList& list);
};
