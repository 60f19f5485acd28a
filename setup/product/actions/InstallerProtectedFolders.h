#pragma once
// Folders that the uninstaller never deletes as a whole and never sweeps,
// even when they are its destination: a drive, the system's folders and the
// users' folders. An installation pointed at one of them loses only its own
// files.
#include <functional>
#include <string>
#include <vector>

class TInstallerProtectedFolders {
 public:
  using TFolderList = std::vector<std::u16string>;
  using TSource = std::function<TFolderList()>;

  TInstallerProtectedFolders() = delete;

  // True for the root of a drive or share, for a listed folder and for any
  // folder that holds a listed one, however it is named: by a short name,
  // with trailing dots or blanks or the long-path prefix, through a link or
  // a substituted drive (compared by resolved path and by identity).
  static bool IsProtected(const std::u16string& folder);
  // The folders of the system (Windows, program files, shared data) and of
  // every user account (profile, its parent, data folders), with trailing
  // delimiters.
  static TFolderList SystemFolders();
  // Replaces the list that IsProtected checks; an empty source restores
  // SystemFolders. Tests map scratch folders as system folders this way.
  static void SetSource(TSource source);
};
