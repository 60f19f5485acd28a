#pragma once
// The deployed uninstaller cannot delete the folder it runs from: it copies
// itself and its data file into a new folder of its own below the temporary
// folder, marks both for deletion at the next restart and starts the copy.
#include <string>

class TInstallerUninstallLauncher {
 public:
  // Raises the OS error, with "<source> -> <target>", when a copy fails.
  // Answers the path of the started copy.
  static std::u16string Launch(const std::u16string& programFile, const std::u16string& tempFolder,
                               const std::u16string& parameters);

  // A folder below `parent` (with trailing delimiter) that did not exist
  // before: a name taken by anyone else is never reused.
  static std::u16string CreateUniqueFolder(const std::u16string& parent);
};
