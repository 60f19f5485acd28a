#pragma once
// The product's entry in Windows' list of installed programs (the Uninstall
// key under HKEY_LOCAL_MACHINE), keyed by the product name without spaces.
#include <cstdint>
#include <string>

class TInstallerApplicationRepository {
 public:
  TInstallerApplicationRepository() = delete;

  // Replaces any older entry of the name (both registry views) by a new one
  // in the 64-bit view. `installedBytes` is the size of the installed files.
  // Registry failures are silent.
  static void Register(const std::u16string& name, const std::u16string& uninstaller,
                       const std::u16string& version, const std::u16string& publisher,
                       const std::u16string& homePage, uint64_t installedBytes = 0);
  // Removes the entry, with everything below it, from both registry views.
  static void Unregister(const std::u16string& name);
  // The installation folder of an entry (64-bit view first, then 32-bit),
  // from "InstallPath", else from "UninstallString", else from
  // "DisplayIcon"; found only when that folder exists.
  static bool FindInstallPath(const std::u16string& name, std::u16string& path);

  // The entry's key below HKEY_LOCAL_MACHINE in the 64-bit view.
  static std::u16string KeyPath(const std::u16string& name);
};
