#pragma once
// One profile folder that an update migrates: whose it is, where the
// installed version keeps it and where the new version will.
#include <string>

#include "Ruk/Base/ObjectList.h"

class TInstallerProfileInfo {
 public:
  TInstallerProfileInfo(std::u16string name, std::u16string targetPath, std::u16string installedPath)
      : Name(std::move(name)), TargetPath(std::move(targetPath)), InstalledPath(std::move(installedPath)) {}

  // The account's user name, or "SingleUser" for a portable installation.
  std::u16string Name;
  std::u16string TargetPath;
  std::u16string InstalledPath;
};

class TInstallerProfileInfoList : public TRukObjectList<TInstallerProfileInfo> {
 public:
  TInstallerProfileInfo& Add(const std::u16string& name, const std::u16string& targetPath,
                             const std::u16string& installedPath) {
    return Emplace(name, targetPath, installedPath);
  }
};
