#pragma once
// One profile folder that an update migrates: whose it is, where the
// installed version keeps it and where the new version will, and the folder
// of the user's that both must stay in (the account's profile folder; the
// destination for a portable installation).
#include <string>

#include "Ruk/Base/ObjectList.h"

class TInstallerProfileInfo {
 public:
  TInstallerProfileInfo(std::u16string name, std::u16string targetPath, std::u16string installedPath,
                        std::u16string home = {})
      : Name(std::move(name)),
        TargetPath(std::move(targetPath)),
        InstalledPath(std::move(installedPath)),
        Home(std::move(home)) {}

  // The account's user name, or "SingleUser" for a portable installation.
  std::u16string Name;
  std::u16string TargetPath;
  std::u16string InstalledPath;
  std::u16string Home;
};

class TInstallerProfileInfoList : public TRukObjectList<TInstallerProfileInfo> {
 public:
  TInstallerProfileInfo& Add(const std::u16string& name, const std::u16string& targetPath,
                             const std::u16string& installedPath, const std::u16string& home = {}) {
    return Emplace(name, targetPath, installedPath, home);
  }
};
