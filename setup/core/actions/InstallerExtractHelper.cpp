#include "setup/core/actions/InstallerExtractHelper.h"

#include <windows.h>

#include <algorithm>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/ConfinedTree.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/SysPath.h"
#include "setup/core/Installer.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/core/InstallerLog.h"
#include "setup/core/actions/FileDigest.h"

namespace {
constexpr size_t kTargetBufferSize = 256 * 1024;
constexpr int64_t kCopyStep = 1024 * 1024;

TInstaller& CurrentInstaller() {
  TInstaller* installer = TInstaller::Current();
  if (!installer) throw EInstallerGeneralError(u"There is no setup run");
  return *installer;
}

std::unique_ptr<TRukStream> TryCreate(const std::u16string& fileName) {
  try {
    return std::make_unique<TRukBufferedFileStream>(fileName, fmCreate | fmShareDenyNone, kTargetBufferSize);
  } catch (const ERukException&) {
    return nullptr;
  }
}

enum class TTargetContent { Same, Different, Locked };

// A target held open against readers by another program may be retried. One
// that cannot be read for any other reason cannot be compared, and moving it
// aside unseen could lose it: that ends the run with the system's reason.
TTargetContent CompareTarget(const std::u16string& fileName, TRukStream& source) {
  std::u16string existing;
  try {
    existing = InstallerFileMd5Text(fileName);
  } catch (const ERukFileOpenError& e) {
    if (e.ErrorCode() == ERROR_SHARING_VIOLATION || e.ErrorCode() == ERROR_LOCK_VIOLATION)
      return TTargetContent::Locked;
    throw;
  }
  return existing == InstallerMd5Text(source) ? TTargetContent::Same : TTargetContent::Different;
}

// A target below the destination is written only where it really lies: never
// through a link that a user put in place of the file or of a folder on its
// way (Windows removes such links before, as links; a system that cannot
// leaves them, and the run stops here).
void RefuseLinkedTarget(const std::u16string& target) {
  const TRukConfinedTree destination(CurrentInstaller().DestPath());
  if (!destination.Holds(target)) return;
  std::u16string folder = rukExtractFilePath(target);
  TRukEntryKind kind = TRukEntryKind::Missing;
  while (destination.Holds(folder) && (kind = destination.Inspect(folder)) == TRukEntryKind::Missing) {
    std::u16string parent = rukExtractFilePath(rukExcludeTrailingPathDelimiter(folder));
    if (parent.size() >= folder.size()) break;
    folder = parent;
  }
  if (kind == TRukEntryKind::Missing || kind == TRukEntryKind::Folder) kind = destination.Inspect(target);
  if (kind == TRukEntryKind::Link || kind == TRukEntryKind::Outside || kind == TRukEntryKind::Folder)
    throw ERukException(u"A link stands in place of the file or of a folder on its way, or it leads outside " +
                        destination.Root());
}

void CopyInSteps(TRukStream& source, TRukStream& target) {
  source.SetPosition(0);
  for (;;) {
    int64_t copied = target.CopyFrom(source, std::min(kCopyStep, source.Size() - source.Position()));
    if (source.Position() >= source.Size() || copied == 0) break;
  }
}
}  // namespace

void TInstallerExtractHelper::ForceFolder(const std::u16string& folder) {
  if (!rukForceDirectories(folder))
    throw EInstallerInstallError(CurrentInstaller().Resources().FormatString(u"E3", folder));
}

void TInstallerExtractHelper::Extract(const TInstallerScriptFile& scriptFile) {
  TInstallerResources& resources = CurrentInstaller().Resources();
  std::u16string target = resources.ExpandPath(scriptFile.Name);
  try {
    RefuseLinkedTarget(target);
    ForceFolder(rukExtractFilePath(target));
    std::unique_ptr<TRukStream> source = resources.GetStream(scriptFile.GetSourceName());
    std::unique_ptr<TRukStream> stream;
    if (CreateTargetStream(target, *source, stream)) {
      CopyInSteps(*source, *stream);
      static_cast<TRukBufferedFileStream&>(*stream).Flush();
      stream.reset();
      if (!staged_.empty()) ReplaceAtRestart(staged_, target);
    }
  } catch (const ERukException& e) {
    throw EInstallerInstallError(target + u"\r\n" + e.Message());
  }
}

bool TInstallerExtractHelper::CreateTargetStream(const std::u16string& fileName, TRukStream& source,
                                                 std::unique_ptr<TRukStream>& target) {
  const bool existed = rukFileExists(fileName);
  target = TryCreate(fileName);
  if (target) {
    InstallerLog((existed ? u"Replaced: " : u"Written: ") + fileName);
    return true;
  }
  TTargetContent content = CompareTarget(fileName, source);
  if (content == TTargetContent::Same) {
    InstallerLog(u"Identical, left as it is: " + fileName);
    return false;
  }
  // Only a file whose other content was seen goes to ".bak".
  if (content == TTargetContent::Different && rukRenameFile(fileName, fileName + u".bak"))
    InstallerLog(u"In use, moved to .bak: " + fileName);
  TInstaller& installer = CurrentInstaller();
  for (;;) {
    target = TryCreate(fileName);
    if (target) {
      InstallerLog(u"Written: " + fileName);
      return true;
    }
    switch (installer.AskLockedFile(installer.Resources().FormatString(u"QM2", fileName))) {
      case TInstallerLockedFileAnswer::Retry: continue;
      case TInstallerLockedFileAnswer::Abort:
        throw EInstallerInstallError(installer.Resources().FormatString(u"E1", fileName));
      case TInstallerLockedFileAnswer::ReplaceAtRestart: return StageForRestart(fileName, target);
      case TInstallerLockedFileAnswer::Ignore:
        InstallerLog(u"In use, skipped: " + fileName);
        return false;
    }
  }
}

// The new content waits beside the file in use, under a name of its own.
bool TInstallerExtractHelper::StageForRestart(const std::u16string& fileName, std::unique_ptr<TRukStream>& target) {
  staged_ = fileName + u".new";
  target = std::make_unique<TRukBufferedFileStream>(staged_, fmCreate | fmShareDenyNone, kTargetBufferSize);
  return true;
}

void TInstallerExtractHelper::ReplaceAtRestart(const std::u16string& staged, const std::u16string& fileName) {
  if (!MoveFileExW(rukSysPath(staged), rukSysPath(fileName), MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING))
    throw ERukOSError(GetLastError(), staged + u" -> " + fileName);
  InstallerLog(u"In use, replaced at the next restart: " + fileName);
  CurrentInstaller().NoteRestartNeeded();
}
