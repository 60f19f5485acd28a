#include "setup/core/UninstallerLauncher.h"

#include <windows.h>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Shell.h"

namespace {
void DeleteAtRestart(const std::u16string& path) { MoveFileExW(rukW(path), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT); }

std::u16string CopyBeside(const std::u16string& source, const std::u16string& folder) {
  std::u16string target = folder + rukExtractFileName(source);
  if (!rukCopyFile(source, target)) rukRaiseLastOSError(source + u" -> " + target);
  DeleteAtRestart(target);
  return target;
}

uint32_t NameSeed() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<uint32_t>(counter.QuadPart) ^ (GetCurrentProcessId() << 16) ^ GetTickCount();
}
}  // namespace

std::u16string TInstallerUninstallLauncher::CreateUniqueFolder(const std::u16string& parent) {
  uint32_t seed = NameSeed();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    seed = seed * 1664525u + 1013904223u;
    std::u16string folder = parent + u"Uninstall-" + rukIntToHex(seed, 8);
    if (CreateDirectoryW(rukW(folder), nullptr)) return rukIncludeTrailingPathDelimiter(folder);
    if (GetLastError() != ERROR_ALREADY_EXISTS) rukRaiseLastOSError(folder);
  }
  throw ERukOSError(ERROR_ALREADY_EXISTS, parent);
}

std::u16string TInstallerUninstallLauncher::Launch(const std::u16string& programFile, const std::u16string& tempFolder,
                                                   const std::u16string& parameters) {
  std::u16string folder = CreateUniqueFolder(tempFolder);
  std::u16string copy;
  try {
    copy = CopyBeside(programFile, folder);
    CopyBeside(rukChangeFileExt(programFile, u".dat"), folder);
  } catch (...) {
    rukDeleteDirectory(folder, true);
    throw;
  }
  // Registered after its files, so the folder is empty when its turn comes.
  DeleteAtRestart(rukExcludeTrailingPathDelimiter(folder));
  rukSetCurrentDir(folder);
  rukShellExecute(copy, parameters);
  return copy;
}
