/*
 * Copies the uninstaller and its ".dat" file into a new "Uninstall-" folder through
 * TInstallerTempProgram and starts the copy there. Launch either waits for the copy's exit code or
 * lets it run on. IsCopyFolder recognizes such a folder by its exact shape.
 */
#include "setup/core/UninstallerLauncher.h"

#include <algorithm>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "setup/core/InstallerEntry.h"
#include "setup/core/TempProgram.h"

namespace {
constexpr char16_t kFolderPrefix[] = u"Uninstall-";
constexpr size_t kFolderDigits = 8;
// An unattended uninstall deletes a few thousand files; hours mean it hangs.
constexpr DWORD kCopyRunLimit = 2 * 60 * 60 * 1000;
// The copy reads its data file before it waits for input the first time.
constexpr DWORD kCopyStartLimit = 60 * 1000;

bool IsHexText(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
  });
}
}  // namespace

bool TInstallerUninstallLauncher::IsCopyFolder(const std::u16string& tempFolder, const std::u16string& programFolder) {
  const size_t prefixLength = std::char_traits<char16_t>::length(kFolderPrefix);
  // Expected length: temporary folder, the 10-character prefix, 8 digits and a delimiter; "C:\T\"
  // (5) gives 24.
  if (programFolder.size() != tempFolder.size() + prefixLength + kFolderDigits + 1 ||
      !rukStartsText(tempFolder, programFolder))
    return false;
  std::u16string_view name(programFolder);
  name = name.substr(tempFolder.size(), prefixLength + kFolderDigits);
  // The prefix matches in any case, and the digits may be upper or lower case.
  return rukSameText(name.substr(0, prefixLength), kFolderPrefix) && IsHexText(name.substr(prefixLength)) &&
         programFolder.back() == kRukPathDelimiter;
}

DWORD TInstallerUninstallLauncher::Launch(const std::u16string& programFile, const std::u16string& tempFolder,
                                          const std::u16string& parameters, bool wait) {
  TInstallerTempProgram copy(tempFolder, kFolderPrefix);
  copy.AddCopy(programFile);
  copy.AddCopy(rukChangeFileExt(programFile, u".dat"));
  TRukHandle process = copy.Start(parameters);
  if (!process) rukRaiseLastOSError(copy.Folder() + rukExtractFileName(programFile));
  if (!wait) {
    // Waits at most a minute for the copy to become idle, then leaves its folder to the next
    // restart because the copy still runs from it.
    WaitForInputIdle(process.Get(), kCopyStartLimit);
    copy.KeepUntilRestart();
    return iecSuccess;
  }
  DWORD exitCode = iecError;
  // On timeout or an unreadable exit code the copy may still run, so its folder is kept and
  // iecError returned.
  if (WaitForSingleObject(process.Get(), kCopyRunLimit) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process.Get(), &exitCode)) {
    copy.KeepUntilRestart();
    return iecError;
  }
  // Returning destroys copy, which removes the folder once the process has ended.
  return exitCode;
}
