#include "setup/core/actions/InstallerFileOperations.h"

#include <windows.h>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Common.h"
#include "Ruk/Base/Win/ConfinedTree.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/InstallerLog.h"

namespace {
// A name beside `fileName` that nothing holds; the move itself refuses a
// name taken meanwhile.
std::u16string FreeNameBeside(const std::u16string& fileName, int attempt) {
  return rukExtractFilePath(fileName) + u"del" + rukIntToHex(GetTickCount() + attempt, 8) + u".tmp";
}

// Renames only: across volumes a move would copy the file and keep the
// original where it is.
bool MoveAsideForReboot(const std::u16string& fileName, const std::u16string& newName) {
  if (!rukRenameFile(fileName, newName)) return false;
  InstallerLog(u"In use, moved to " + newName + u": " + fileName);
  DeleteAtReboot(newName);
  return true;
}

void MoveAsideForReboot(const std::u16string& fileName) {
  std::u16string tempName = rukGetTempFileName(u"delete");
  if (rukFileExists(tempName)) rukDeleteFile(tempName);
  if (MoveAsideForReboot(fileName, tempName)) return;
  // Another volume, or a file that cannot leave its folder: a new name beside
  // it still frees the original name.
  for (int attempt = 0; attempt < 16; ++attempt)
    if (MoveAsideForReboot(fileName, FreeNameBeside(fileName, attempt))) return;
  // A file that cannot even be renamed goes at the next restart under its own name.
  DeleteAtReboot(fileName);
}
}  // namespace

void CopyFileOrFail(const std::u16string& source, const std::u16string& target) {
  if (!rukCopyFile(source, target, false)) rukRaiseLastOSError(source + u" -> " + target);
}

void DeleteAtReboot(const std::u16string& fileName) {
  if (rukDeleteAtReboot(fileName)) InstallerLog(u"Deleted at the next restart: " + fileName);
}

void DeleteFileOrDelay(const std::u16string& fileName) {
  if (!rukFileExists(fileName)) return;
  rukFileSetAttr(fileName, 0);
  if (rukDeleteFile(fileName)) return;
  MoveAsideForReboot(fileName);
}

void DeleteFileOrDelay(const std::u16string& fileName, const TRukConfinedTree& tree) {
  if (tree.Delete(fileName) != TRukRemoval::Failed || tree.Inspect(fileName) != TRukEntryKind::File) return;
  MoveAsideForReboot(fileName);
}

bool RunAndWait(const std::u16string& commandLine) {
  return TProcessHelper::Execute(commandLine, TProcessHelper::pfWait | TProcessHelper::pfShow);
}

std::u16string QuotedPath(const std::u16string& path) { return u"\"" + path + u"\""; }
