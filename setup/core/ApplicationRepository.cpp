/*
 * Writes, removes and looks up the product's entry under the Uninstall key of HKEY_LOCAL_MACHINE.
 * Every method derives the same key from the name by dropping its spaces. Register clears both
 * registry views through Unregister before writing, and FindInstallPath reads back the values that
 * Register writes, trying them in turn.
 */
#include "setup/core/ApplicationRepository.h"

#include <windows.h>

#include <algorithm>

#include "Ruk/Base/Format.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Registry.h"

namespace {

constexpr std::u16string_view kUninstallKey = u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr std::u16string_view kUninstallKey32 =
    u"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Only blanks are removed, so "My App" becomes "MyApp". A name made only of blanks gives an empty
// key, which the callers treat as no entry.
std::u16string KeyName(const std::u16string& name) {
  std::u16string key = name;
  std::erase(key, u' ');
  return key;
}

std::u16string Quoted(const std::u16string& path) { return u"\"" + path + u"\""; }

// A command line's program path: the quoted part when it starts with a
// quote (entries written by this version), else the whole text (by earlier ones).
std::u16string CommandProgram(const std::u16string& command) {
  if (command.empty() || command.front() != u'"') return command;
  const size_t close = command.find(u'"', 1);
  return command.substr(1, close == std::u16string::npos ? std::u16string::npos : close - 1);
}

std::u16string LocalDateText() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // Month and day are padded, so month 3 is written "03" and the text reads year, month, day with
  // no separators.
  auto twoDigits = [](int value) { return std::u16string(value < 10 ? u"0" : u"") + rukIntToStr(value); };
  return rukIntToStr(now.wYear) + twoDigits(now.wMonth) + twoDigits(now.wDay);
}

uint32_t SizeInKiB(uint64_t bytes) {
  // Rounds up to whole KiB and caps at UINT32_MAX: 1025 bytes give (1025 + 1023) / 1024 = 2, and 0
  // bytes give 0.
  return static_cast<uint32_t>(std::min<uint64_t>((bytes + 1023) / 1024, UINT32_MAX));
}

bool FindInView(const std::u16string& keyPath, REGSAM view, std::u16string& path) {
  TRukRegKey key = rukRegOpenKeyReadOnly(HKEY_LOCAL_MACHINE, keyPath, view);
  if (!key) return false;
  std::u16string folder = rukIncludeTrailingPathDelimiter(rukRegReadString(key.Get(), u"InstallPath"));
  // Each fallback runs only when the folder found so far does not exist, so a stale InstallPath
  // still yields the uninstaller's folder.
  if (!rukDirectoryExists(folder))
    folder = rukExtractFilePath(CommandProgram(rukRegReadString(key.Get(), u"UninstallString")));
  if (!rukDirectoryExists(folder))
    folder = rukExtractFilePath(CommandProgram(rukRegReadString(key.Get(), u"DisplayIcon")));
  if (folder.empty() || !rukDirectoryExists(folder)) return false;
  path = folder;
  return true;
}

}  // namespace

std::u16string TInstallerApplicationRepository::KeyPath(const std::u16string& name) {
  return std::u16string(kUninstallKey) + KeyName(name);
}

void TInstallerApplicationRepository::Register(const std::u16string& name, const std::u16string& uninstaller,
                                               const std::u16string& version, const std::u16string& publisher,
                                               const std::u16string& homePage, uint64_t installedBytes) {
  if (KeyName(name).empty()) return;
  // Removing first means that a key left in the 32-bit view, or a value this call no longer
  // writes, does not survive next to the new entry.
  Unregister(name);
  TRukRegKey key = rukRegOpenKeyForWrite(HKEY_LOCAL_MACHINE, KeyPath(name), true);
  if (!key) return;
  HKEY k = key.Get();
  rukRegWriteInteger(k, u"NoModify", 1);
  rukRegWriteInteger(k, u"NoRepair", 1);
  rukRegWriteString(k, u"DisplayIcon", uninstaller);
  rukRegWriteString(k, u"DisplayName", name);
  rukRegWriteString(k, u"DisplayVersion", version);
  rukRegWriteString(k, u"InstallDate", LocalDateText());
  rukRegWriteString(k, u"InstallPath", rukExtractFilePath(uninstaller));
  rukRegWriteString(k, u"Publisher", publisher);
  // Quoted: Windows would otherwise try "C:\Program.exe" for a path with blanks.
  rukRegWriteString(k, u"UninstallString", Quoted(uninstaller));
  rukRegWriteString(k, u"URLInfoAbout", homePage);
  // Uses the same quoted path and adds /AUTO /SILENT, which the uninstaller reads as the Auto and
  // Silent options.
  rukRegWriteString(k, u"QuietUninstallString", Quoted(uninstaller) + u" /AUTO /SILENT");
  rukRegWriteInteger(k, u"EstimatedSize", SizeInKiB(installedBytes));
}

void TInstallerApplicationRepository::Unregister(const std::u16string& name) {
  const std::u16string keyName = KeyName(name);
  if (keyName.empty()) return;
  rukRegDeleteKey(HKEY_LOCAL_MACHINE, std::u16string(kUninstallKey) + keyName);
  rukRegDeleteKey(HKEY_LOCAL_MACHINE, std::u16string(kUninstallKey32) + keyName);
}

bool TInstallerApplicationRepository::FindInstallPath(const std::u16string& name, std::u16string& path) {
  const std::u16string keyPath = KeyPath(name);
  // View 0 passes no WOW64 flag. The 32-bit view is tried with the same key path only when the
  // first lookup finds nothing.
  return FindInView(keyPath, 0, path) || FindInView(keyPath, KEY_WOW64_32KEY, path);
}
