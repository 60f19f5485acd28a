#pragma once
// Thin file-system helpers over Win32. They report failure by a false result,
// an empty text or 0; only the temporary-folder operations raise. Every path
// handed to the system goes through rukSysPath.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Win/Handles.h"

class TRukStringList;

bool rukFileExists(const std::u16string& path);
bool rukDirectoryExists(const std::u16string& path);
// INVALID_FILE_ATTRIBUTES when they cannot be read.
uint32_t rukFileGetAttr(const std::u16string& path);
bool rukFileSetAttr(const std::u16string& path, uint32_t attributes);
// 0 when unknown.
int64_t rukFileSize(const std::u16string& path);

bool rukDeleteFile(const std::u16string& path);
// Fails when the folder is not empty.
bool rukRemoveDirectory(const std::u16string& path);
bool rukCopyFile(const std::u16string& source, const std::u16string& target, bool failIfExists = false);
// Fails when the target exists. A file moved to another volume is copied.
bool rukMoveFile(const std::u16string& source, const std::u16string& target);
// A new name on the same volume, never a copy; fails when the target exists.
bool rukRenameFile(const std::u16string& source, const std::u16string& target);
// Registers the file or (empty) folder for deletion at the next restart.
bool rukDeleteAtReboot(const std::u16string& path);
bool rukForceDirectories(const std::u16string& path);
bool rukForceFileDirectories(const std::u16string& fileName);

// Delete the folder's files (and, when recursive, its subfolders) and then the
// folder. A subfolder that is a reparse point is removed as a link; nothing
// behind it is touched. An empty path deletes nothing (not the current folder).
bool rukDeleteDirectory(const std::u16string& path, bool recursive = true);
// Copies files passing `extensions` (empty: all) and, when recursive, the
// subfolders, skipping those that are reparse points.
bool rukCopyDirectory(const std::u16string& source, const std::u16string& target,
                      const std::u16string& extensions = {}, bool recursive = true);

// Raise ERukOSError when the system fails.
std::u16string rukGetTempPath();
std::u16string rukGetTempFileName(const std::u16string& prefix);

std::u16string rukExpandFileName(const std::u16string& path);
// The module's (default: the running program's) full path, and its folder
// with trailing delimiter.
std::u16string rukGetModuleFileName(HMODULE module = nullptr);
std::u16string rukGetModulePath(HMODULE module = nullptr);
std::u16string rukGetCurrentDir();
bool rukSetCurrentDir(const std::u16string& path);

// Kinds of entries an enumeration wants.
enum : uint32_t { rfkFiles = 1, rfkFolders = 2, rfkAll = rfkFiles | rfkFolders };

// State of one folder enumeration. Destruction closes the find handle.
struct TRukFindFileInfo {
  std::u16string Path;  // folder with trailing delimiter
  std::u16string Name;  // current entry
  bool IsFolder = false;
  WIN32_FIND_DATAW FindData{};
  TRukFindHandle Handle;
  std::u16string Extensions;
  uint32_t Kinds = rfkFiles;

  std::u16string FullName() const { return Path + Name; }
  // A junction, symbolic link or mount point: never descended into.
  bool IsReparsePoint() const { return (FindData.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
};

// Entries "." and "..", those with the system attribute, of unwanted kinds, or
// files whose extension is not in `extensions` (when given) are passed over.
bool rukFindFirst(const std::u16string& folder, const std::u16string& extensions, const std::u16string& mask,
                  uint32_t kinds, TRukFindFileInfo& info);
bool rukFindNext(TRukFindFileInfo& info);
void rukFindClose(TRukFindFileInfo& info);

using TRukPathReceiver = std::function<void(const std::u16string&)>;
// Full paths of the wanted entries; when recursive, subfolders (not reparse
// points) first, depth first.
void rukEnumFiles(const std::u16string& folder, const std::u16string& extensions, const TRukPathReceiver& receiver,
                  uint32_t kinds = rfkFiles, bool recursive = false);
void rukEnumFiles(const std::u16string& folder, const std::u16string& extensions, TRukStringList& receiver,
                  uint32_t kinds = rfkFiles, bool recursive = false);
