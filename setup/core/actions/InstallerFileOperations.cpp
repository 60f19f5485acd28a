#include "setup/core/actions/InstallerFileOperations.h"

#include <windows.h>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Common.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/InstallerLog.h"

namespace {
// A fresh name for `fileName` in its own folder; the empty file that reserves
// it is removed again so the move can take the name.
std::u16string UniqueNameBeside(const std::u16string& fileName) {
  wchar_t buffer[MAX_PATH + 1];
  std::u16string folder = rukExtractFilePath(fileName);
  if (!GetTempFileNameW(rukW(folder), L"del", 0, buffer)) return {};
  std::u16string name = rukFromW(buffer);
  rukDeleteFile(name);
  return name;
}

bool MoveAsideForReboot(const std::u16string& fileName, const std::u16string& newName) {
  if (newName.empty() || !rukMoveFile(fileName, newName)) return false;
  InstallerLog(u"In use, moved to " + newName + u": " + fileName);
  DeleteAtReboot(newName);
  return true;
}
}  // namespace

void CopyFileOrFail(const std::u16string& source, const std::u16string& target) {
  if (!rukCopyFile(source, target, false)) rukRaiseLastOSError(source + u" -> " + target);
}

void DeleteAtReboot(const std::u16string& fileName) {
  if (MoveFileExW(rukW(fileName), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
    InstallerLog(u"Deleted at the next restart: " + fileName);
}

void DeleteFileOrDelay(const std::u16string& fileName) {
  if (!rukFileExists(fileName)) return;
  rukFileSetAttr(fileName, 0);
  if (rukDeleteFile(fileName)) return;
  std::u16string tempName = rukGetTempFileName(u"delete");
  if (rukFileExists(tempName)) rukDeleteFile(tempName);
  if (MoveAsideForReboot(fileName, tempName)) return;
  // Another volume, or a file that cannot leave its folder: a unique name
  // beside it still frees the original name, which itself is never scheduled.
  MoveAsideForReboot(fileName, UniqueNameBeside(fileName));
}

bool RunAndWait(const std::u16string& commandLine) {
  return TProcessHelper::Execute(commandLine, TProcessHelper::pfWait | TProcessHelper::pfShow);
}

std::u16string QuotedPath(const std::u16string& path) { return u"\"" + path + u"\""; }
