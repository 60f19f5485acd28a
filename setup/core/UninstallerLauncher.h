#pragma once
// The deployed uninstaller cannot delete the folder it runs from: it copies
// itself and its data file into a new private folder below the temporary
// folder and starts the copy there.
#include <windows.h>

#include <string>

class TInstallerUninstallLauncher {
 public:
  // With `wait` (an unattended uninstall, whose caller reads the exit code)
  // the copy's exit code once it ended, the folder removed with it; 1 when it
  // outlives a generous limit. Otherwise 0 as soon as the copy has read its
  // files; the folder goes at the next restart. Raises the OS error, with
  // "<source> -> <target>", when a copy fails, and an error when the copy
  // cannot start; nothing is left in the temporary folder then.
  static DWORD Launch(const std::u16string& programFile, const std::u16string& tempFolder,
                      const std::u16string& parameters, bool wait);

  // True when `programFolder` is a folder that Launch makes in `tempFolder`
  // (both with trailing delimiter): the program is a copy already started.
  static bool IsCopyFolder(const std::u16string& tempFolder, const std::u16string& programFolder);
};
