#include "setup/core/ApplicationRepository.h"

#include <windows.h>

#include <algorithm>

#include "Ruk/Base/Format.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Handles.h"

namespace {

// The few registry operations the entry needs, with the library's rules:
// failures are silent, strings are stored with their terminating zero.
TRukRegKey OpenKey(HKEY root, const std::u16string& path, REGSAM access) {
  TRukRegKey key;
  RegOpenKeyExW(root, rukW(path), 0, access, key.Receive());
  return key;
}

TRukRegKey OpenKeyForWrite(HKEY root, const std::u16string& path) {
  TRukRegKey key = OpenKey(root, path, KEY_READ | KEY_WRITE);
  if (!key)
    RegCreateKeyExW(root, rukW(path), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, key.Receive(),
                    nullptr);
  return key;
}

// Only string and expandable-string values count, not expanded.
std::u16string ReadString(HKEY key, const std::u16string& name) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key, rukW(name), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
  if ((type != REG_SZ && type != REG_EXPAND_SZ) || size < 2) return {};
  std::u16string value(size / 2, u'\0');
  if (RegQueryValueExW(key, rukW(name), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
      ERROR_SUCCESS)
    return {};
  value.resize(size / 2);
  while (!value.empty() && value.back() == u'\0') value.pop_back();
  return value;
}

void WriteString(HKEY key, const std::u16string& name, const std::u16string& value) {
  RegSetValueExW(key, rukW(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
}

void WriteInteger(HKEY key, const std::u16string& name, uint32_t value) {
  const DWORD data = value;
  RegSetValueExW(key, rukW(name), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
}

// Subkeys first, the last index first, each by a name read into 64 characters.
void DeleteKey(HKEY root, const std::u16string& path) {
  if (TRukRegKey key = OpenKey(root, path, KEY_READ)) {
    DWORD count = 0;
    RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
    for (DWORD index = count; index-- > 0;) {
      wchar_t name[64];
      DWORD length = 64;
      if (RegEnumKeyExW(key.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
        DeleteKey(key.Get(), rukFromW(name, length));
    }
  }
  RegDeleteKeyW(root, rukW(path));
}

constexpr std::u16string_view kUninstallKey = u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr std::u16string_view kUninstallKey32 =
    u"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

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
  auto twoDigits = [](int value) { return std::u16string(value < 10 ? u"0" : u"") + rukIntToStr(value); };
  return rukIntToStr(now.wYear) + twoDigits(now.wMonth) + twoDigits(now.wDay);
}

uint32_t SizeInKiB(uint64_t bytes) {
  return static_cast<uint32_t>(std::min<uint64_t>((bytes + 1023) / 1024, UINT32_MAX));
}

bool FindInView(const std::u16string& keyPath, REGSAM access, std::u16string& path) {
  TRukRegKey key = OpenKey(HKEY_LOCAL_MACHINE, keyPath, access);
  if (!key) return false;
  std::u16string folder = rukIncludeTrailingPathDelimiter(ReadString(key.Get(), u"InstallPath"));
  if (!rukDirectoryExists(folder))
    folder = rukExtractFilePath(CommandProgram(ReadString(key.Get(), u"UninstallString")));
  if (!rukDirectoryExists(folder))
    folder = rukExtractFilePath(CommandProgram(ReadString(key.Get(), u"DisplayIcon")));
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
  Unregister(name);
  TRukRegKey key = OpenKeyForWrite(HKEY_LOCAL_MACHINE, KeyPath(name));
  if (!key) return;
  HKEY k = key.Get();
  WriteInteger(k, u"NoModify", 1);
  WriteInteger(k, u"NoRepair", 1);
  WriteString(k, u"DisplayIcon", uninstaller);
  WriteString(k, u"DisplayName", name);
  WriteString(k, u"DisplayVersion", version);
  WriteString(k, u"InstallDate", LocalDateText());
  WriteString(k, u"InstallPath", rukExtractFilePath(uninstaller));
  WriteString(k, u"Publisher", publisher);
  // Quoted: Windows would otherwise try "C:\Program.exe" for a path with blanks.
  WriteString(k, u"UninstallString", Quoted(uninstaller));
  WriteString(k, u"URLInfoAbout", homePage);
  WriteString(k, u"QuietUninstallString", Quoted(uninstaller) + u" /AUTO /SILENT");
  WriteInteger(k, u"EstimatedSize", SizeInKiB(installedBytes));
}

void TInstallerApplicationRepository::Unregister(const std::u16string& name) {
  const std::u16string keyName = KeyName(name);
  if (keyName.empty()) return;
  DeleteKey(HKEY_LOCAL_MACHINE, std::u16string(kUninstallKey) + keyName);
  DeleteKey(HKEY_LOCAL_MACHINE, std::u16string(kUninstallKey32) + keyName);
}

bool TInstallerApplicationRepository::FindInstallPath(const std::u16string& name, std::u16string& path) {
  const std::u16string keyPath = KeyPath(name);
  return FindInView(keyPath, KEY_READ, path) || FindInView(keyPath, KEY_READ | KEY_WOW64_32KEY, path);
}
