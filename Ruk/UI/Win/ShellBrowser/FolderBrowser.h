#pragma once
// Runs the folder browser dialog. The dialog's placement and the folders
// remembered under a key are kept in memory for the life of the process.
#include <windows.h>

#include <string>

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/UI/Win/ShellBrowser/FolderBrowserDialog.h"

class TRukShellFolderBrowser {
 public:
  // Starts at `path`; on confirmation replaces it with the chosen folder and
  // returns true. False, with `path` unchanged, when cancelled, when nothing
  // was chosen, or when a browser is already open.
  static bool Execute(std::u16string& path, HWND owner, const std::u16string& caption = {});

  // Fills `paths` with what the user chose and `includeSubfolders` with the
  // check box's state. Without an initial path, the folder last chosen under
  // `rememberKey` (when given) is offered.
  static bool Execute(TRukShellTreePaths& paths, bool& includeSubfolders, HWND owner,
                      const TRukFolderBrowserOptions& options, const std::u16string& initialPath,
                      const std::u16string& caption = {}, const std::u16string& rememberKey = {});

  // The in-memory store; never written to disk.
  static TRukIniFile& Store();
};
