/*
 * Thin wrappers over Win32 file calls that take UTF-16 paths and pass them through rukSysPath,
 * plus filtered searching, recursive listing, deletion and copying of folders, and readers for
 * text the system returns. A search keeps its state in a TRukFindFileInfo: rukFindFirst fills it
 * and applies the filters, rukFindNext moves on and closes it at the end, and the same record can
 * then start another search. The recursive operations never enter a folder that is a reparse
 * point; deletion removes such a link itself.
 */
#include "Ruk/Base/Win/FileSystem.h"

#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/SysPath.h"

namespace {

// Used as the buffer size for expanded and long names, and as the limit on growing the module-name
// buffer.
constexpr DWORD kLongBuffer = 65535;

// Calls `fill(buffer, size)` (a Win32 function returning the length written,
// or the size needed when the buffer is too small, or 0 on failure).
template <typename Fill>
std::u16string ReadSystemText(DWORD initialSize, Fill fill) {
  std::u16string buffer(initialSize, u'\0');
  for (;;) {
    DWORD length = fill(rukW(buffer), static_cast<DWORD>(buffer.size()));
    // An empty string is the only sign of failure; GetLastError still holds the reason.
    if (length == 0) return {};
    // A result below the buffer size is the length written. Otherwise it is the size needed, so
    // the buffer grows to one more and the call runs again in case the text changed in between.
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(length + 1);
  }
}

bool IsDotEntry(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

bool Accepted(const TRukFindFileInfo& info) {
  const WIN32_FIND_DATAW& data = info.FindData;
  // "." and ".." are always dropped, and so is every entry marked as a system entry, whatever the
  // kinds asked for.
  if (IsDotEntry(data.cFileName) || (data.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM)) return false;
  bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (!(info.Kinds & (folder ? rfkFolders : rfkFiles))) return false;
  // The extension list filters files only; a folder passes whatever its name.
  if (!folder && !info.Extensions.empty() &&
      !rukIsFileExtInList(info.Extensions, rukExtractFileExt(rukFromW(data.cFileName))))
    return false;
  return true;
}

void TakeEntry(TRukFindFileInfo& info) {
  info.Name = rukFromW(info.FindData.cFileName);
  info.IsFolder = (info.FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Removes a link itself, never what it points to: the link is opened as a
// reparse point and deleted only when the handle really is the link. A system
// that follows the link instead (Wine shows Unix links as reparse points but
// opens their target) leaves it in place, so the removal reports failure.
bool RemoveLink(const std::u16string& path) {
  TRukHandle link(CreateFileW(rukSysPath(path), DELETE | FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION opened;
  if (!link || !GetFileInformationByHandle(link.Get(), &opened) ||
      !(opened.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return false;
  // Marking the opened handle for deletion removes exactly the entry checked above, even if the
  // path is changed to name something else meanwhile; the entry goes once its last handle closes.
  FILE_DISPOSITION_INFO disposition{TRUE};
  return SetFileInformationByHandle(link.Get(), FileDispositionInfo, &disposition, sizeof(disposition)) != 0;
}

bool IsReparsePoint(const std::u16string& path) {
  uint32_t attributes = rukFileGetAttr(path);
  // A missing or unreadable path counts as no reparse point.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

uint32_t rukFileGetAttr(const std::u16string& path) {
  TRukErrorModeScope noCriticalErrorDialogs;
  return GetFileAttributesW(rukSysPath(path));
}

bool rukFileExists(const std::u16string& path) {
  uint32_t attributes = rukFileGetAttr(path);
  // Folders, including folder links, return false here.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool rukDirectoryExists(const std::u16string& path) {
  uint32_t attributes = rukFileGetAttr(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool rukFileSetAttr(const std::u16string& path, uint32_t attributes) {
  return SetFileAttributesW(rukSysPath(path), attributes) != 0;
}

int64_t rukFileSize(const std::u16string& path) {
  TRukSysPath sysPath = rukSysPath(path);
  TRukErrorModeScope noCriticalErrorDialogs;
  WIN32_FILE_ATTRIBUTE_DATA data;
  // Combines the two 32-bit halves: high 1 and low 5 give 4294967301.
  if (GetFileAttributesExW(sysPath, GetFileExInfoStandard, &data))
    return (int64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  // When the attribute query fails, the size stored in the folder's entry for it is used instead;
  // 0 means either an empty file or no answer at all.
  WIN32_FIND_DATAW found;
  TRukFindHandle find(FindFirstFileW(sysPath, &found));
  if (!find) return 0;
  return (int64_t(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
}

bool rukDeleteFile(const std::u16string& path) { return DeleteFileW(rukSysPath(path)) != 0; }

bool rukRemoveDirectory(const std::u16string& path) { return RemoveDirectoryW(rukSysPath(path)) != 0; }

bool rukCopyFile(const std::u16string& source, const std::u16string& target, bool failIfExists) {
  return CopyFileW(rukSysPath(source), rukSysPath(target), failIfExists) != 0;
}

bool rukMoveFile(const std::u16string& source, const std::u16string& target) {
  return MoveFileW(rukSysPath(source), rukSysPath(target)) != 0;
}

bool rukRenameFile(const std::u16string& source, const std::u16string& target) {
  // With no flags the call fails when the target exists and does not move a file to another
  // volume.
  return MoveFileExW(rukSysPath(source), rukSysPath(target), 0) != 0;
}

bool rukDeleteAtReboot(const std::u16string& path) {
  // A null target with this flag only registers the deletion; the path is removed at the next
  // restart.
  return MoveFileExW(rukSysPath(path), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
}

bool rukForceDirectories(const std::u16string& path) {
  if (path.empty()) return false;
  std::u16string folder = rukExcludeTrailingPathDelimiter(path);
  // A path of under three characters once its delimiter is removed, such as "C:", is taken as
  // existing without being checked.
  if (folder.size() < 3 || rukDirectoryExists(folder)) return true;
  std::u16string parent = rukExtractFilePath(folder);
  // A parent equal to the folder means the top was reached without finding a folder that exists.
  if (parent == folder || parent.empty()) return false;
  // Parents are created first, so levels appear from the top down; the first failure ends the
  // chain.
  return rukForceDirectories(parent) && CreateDirectoryW(rukSysPath(folder), nullptr) != 0;
}

bool rukForceFileDirectories(const std::u16string& fileName) {
  return rukForceDirectories(rukExtractFilePath(fileName));
}

bool rukFindFirst(const std::u16string& folder, const std::u16string& extensions, const std::u16string& mask,
                  uint32_t kinds, TRukFindFileInfo& info) {
  info.Path = rukIncludeTrailingPathDelimiter(folder);
  info.Extensions = extensions;
  info.Kinds = kinds;
  // An empty mask lists everything in the folder.
  info.Handle.Reset(FindFirstFileW(rukSysPath(info.Path + (mask.empty() ? u"*" : mask)), &info.FindData));
  if (!info.Handle) return false;
  if (Accepted(info)) {
    TakeEntry(info);
    return true;
  }
  // The first entry may fail the filters, so the search goes on from there.
  return rukFindNext(info);
}

bool rukFindNext(TRukFindFileInfo& info) {
  while (info.Handle) {
    // Any failure, including the end of the list, ends the search.
    if (!FindNextFileW(info.Handle.Get(), &info.FindData)) break;
    if (Accepted(info)) {
      TakeEntry(info);
      return true;
    }
  }
  // Closing here lets the same record start a new search straight away.
  rukFindClose(info);
  return false;
}

void rukFindClose(TRukFindFileInfo& info) { info.Handle.Reset(); }

void rukEnumFiles(const std::u16string& folder, const std::u16string& extensions, const TRukPathReceiver& receiver,
                  uint32_t kinds, bool recursive) {
  TRukFindFileInfo info;
  // Subfolders are walked before the folder's own entries, so deeper paths reach the receiver
  // first. Folder links are never entered, which also keeps a link to an ancestor from looping
  // forever.
  if (recursive) {
    for (bool found = rukFindFirst(folder, {}, {}, rfkFolders, info); found; found = rukFindNext(info))
      if (!info.IsReparsePoint()) rukEnumFiles(info.FullName(), extensions, receiver, kinds, recursive);
  }
  for (bool found = rukFindFirst(folder, extensions, {}, kinds, info); found; found = rukFindNext(info))
    receiver(info.FullName());
}

void rukEnumFiles(const std::u16string& folder, const std::u16string& extensions, TRukStringList& receiver,
                  uint32_t kinds, bool recursive) {
  rukEnumFiles(folder, extensions, [&receiver](const std::u16string& path) { receiver.Add(path); }, kinds, recursive);
}

bool rukDeleteDirectory(const std::u16string& path, bool recursive) {
  // An empty path would enumerate the current folder.
  if (path.empty()) return false;
  // A link to a folder is removed as a link; nothing below it is touched.
  if (IsReparsePoint(path)) return RemoveLink(rukExcludeTrailingPathDelimiter(path));
  TRukFindFileInfo info;
  for (bool found = rukFindFirst(path, {}, {}, rfkAll, info); found; found = rukFindNext(info)) {
    bool deleted;
    if (!info.IsFolder)
      deleted = rukDeleteFile(info.FullName());
    else if (info.IsReparsePoint())
      deleted = RemoveLink(info.FullName());
    else
      deleted = !recursive || rukDeleteDirectory(info.FullName(), true);
    // The walk stops at the first entry that cannot go; the folder removal below is still tried
    // and fails while anything is left in the folder.
    if (!deleted) break;
  }
  // The search handle on the folder is released before the folder itself is removed.
  rukFindClose(info);
  return rukRemoveDirectory(rukExcludeTrailingPathDelimiter(path));
}

bool rukCopyDirectory(const std::u16string& source, const std::u16string& target, const std::u16string& extensions,
                      bool recursive) {
  if (!rukDirectoryExists(source)) return false;
  std::u16string targetFolder = rukIncludeTrailingPathDelimiter(target);
  TRukFindFileInfo info;
  for (bool found = rukFindFirst(source, extensions, {}, rfkAll, info); found; found = rukFindNext(info)) {
    // Folder links are skipped rather than copied or entered.
    if (info.IsFolder && info.IsReparsePoint()) continue;
    // The target folder is made only once something is to be copied, so an empty source, or one
    // whose files all fail the filter, creates nothing and still returns true.
    if (!rukForceDirectories(targetFolder)) return false;
    bool copied;
    if (!info.IsFolder)
      copied = rukCopyFile(info.FullName(), targetFolder + info.Name, false);
    else
      copied = !recursive || rukCopyDirectory(info.FullName(), targetFolder + info.Name, extensions, true);
    if (!copied) return false;
  }
  return true;
}

std::u16string rukGetTempPath() {
  // MAX_PATH + 1 characters is the largest result the call is documented to return.
  std::u16string buffer(MAX_PATH + 1, u'\0');
  DWORD length = GetTempPathW(static_cast<DWORD>(buffer.size()), rukW(buffer));
  // A length above the buffer size is the size needed, which is treated as failure.
  if (length == 0 || length > buffer.size()) rukRaiseLastOSError();
  buffer.resize(length);
  return rukIncludeTrailingPathDelimiter(buffer);
}

std::u16string rukGetTempFileName(const std::u16string& prefix) {
  std::u16string folder = rukGetTempPath();
  std::u16string buffer(MAX_PATH, u'\0');
  // Passing 0 as the unique number makes the system pick a free name and create the empty file, so
  // the caller receives a file that already exists.
  if (GetTempFileNameW(rukW(folder), rukW(prefix), 0, rukW(buffer)) == 0) rukRaiseLastOSError();
  return rukFromW(rukW(buffer));
}

std::u16string rukExpandFileName(const std::u16string& path) {
  std::u16string result = path;
  // Only paths holding ".\" or "..\" are resolved against the current folder.
  if (result.find(u".\\") != std::u16string::npos) {
    std::u16string buffer(kLongBuffer, u'\0');
    DWORD length = GetFullPathNameW(rukW(result), kLongBuffer, rukW(buffer), nullptr);
    if (length > 0 && length < kLongBuffer) result.assign(buffer, 0, length);
  }
  if (result.find(u'~') != std::u16string::npos) {
    std::u16string buffer(kLongBuffer, u'\0');
    DWORD length = GetLongPathNameW(rukW(result), rukW(buffer), kLongBuffer);
    if (length > 0 && length < kLongBuffer) {
      result.assign(buffer, 0, length);
    } else {
      // When the long form cannot be read, only the last part is replaced by its name from the
      // folder's entry: "C:\Docs\LONGNA~1.TXT" becomes "C:\Docs\Long name.txt".
      WIN32_FIND_DATAW found;
      TRukFindHandle find(FindFirstFileW(rukSysPath(result), &found));
      if (find) result = rukExtractFilePath(result) + rukFromW(found.cFileName);
    }
  }
  return result;
}

std::u16string rukGetModuleFileName(HMODULE module) {
  std::u16string buffer(MAX_PATH, u'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(module, rukW(buffer), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A length equal to the buffer size means the name was cut short.
    if (length < buffer.size()) return buffer.substr(0, length);
    // The buffer doubles from MAX_PATH: 260, 520 and so on to 66560; a name cut short even at that
    // size gives an empty string.
    if (buffer.size() >= kLongBuffer) return {};
    buffer.resize(buffer.size() * 2);
  }
}

std::u16string rukGetModulePath(HMODULE module) { return rukExtractFilePath(rukGetModuleFileName(module)); }

std::u16string rukGetCurrentDir() {
  return ReadSystemText(MAX_PATH, [](wchar_t* buffer, DWORD size) { return GetCurrentDirectoryW(size, buffer); });
}

bool rukSetCurrentDir(const std::u16string& path) { return SetCurrentDirectoryW(rukW(path)) != 0; }
