#include "setup/product/actions/InstallerProtectedFolders.h"

#include <windows.h>
#include <shlobj.h>

#include <mutex>
#include <vector>

#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/ResolvedPath.h"
#include "Ruk/Base/Win/UserAccounts.h"

namespace {
std::mutex sourceLock;
TInstallerProtectedFolders::TSource source;

constexpr int kSystemFolderIds[] = {
    CSIDL_WINDOWS,         CSIDL_SYSTEM,           CSIDL_SYSTEMX86,
    CSIDL_PROGRAM_FILES,   CSIDL_PROGRAM_FILESX86, CSIDL_PROGRAM_FILES_COMMON,
    CSIDL_PROGRAM_FILES_COMMONX86, CSIDL_COMMON_APPDATA, CSIDL_COMMON_DOCUMENTS,
    CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_COMMON_STARTMENU, CSIDL_COMMON_PROGRAMS,
    CSIDL_PROFILE,         CSIDL_DESKTOPDIRECTORY, CSIDL_PERSONAL,
    CSIDL_APPDATA,         CSIDL_LOCAL_APPDATA,    CSIDL_STARTMENU,
    CSIDL_PROGRAMS,
};

// Unlike the library's lookup, a folder the system does not know is left out
// instead of being replaced by the temporary folder.
void AddSpecialFolder(TInstallerProtectedFolders::TFolderList& folders, int id) {
  wchar_t buffer[MAX_PATH + 1] = {};
  if (SHGetSpecialFolderPathW(nullptr, buffer, id, FALSE) && buffer[0])
    folders.push_back(rukIncludeTrailingPathDelimiter(rukFromW(buffer)));
}

// Compared without the long-path prefix, with a trailing delimiter.
std::u16string Comparable(const std::u16string& folder) {
  std::u16string path = rukIncludeTrailingPathDelimiter(folder);
  for (char16_t& c : path)
    if (c == u'/') c = u'\\';
  if (rukStartsText(u"\\\\?\\UNC\\", path)) return u"\\\\" + path.substr(8);
  if (rukStartsText(u"\\\\?\\", path)) return path.substr(4);
  return path;
}

// "C:\", "\", "\\server\" or "\\server\share\".
bool IsRoot(const std::u16string& path) {
  if (path == u"\\") return true;
  if (path.size() == 3 && path[1] == u':') return true;
  if (!path.starts_with(u"\\\\")) return false;
  size_t server = path.find(u'\\', 2);
  if (server == std::u16string::npos || server + 1 == path.size()) return true;
  size_t share = path.find(u'\\', server + 1);
  return share == std::u16string::npos || share + 1 == path.size();
}

// A folder's text says little: a short name, trailing dots or blanks, the
// long-path prefix, a link or a substituted drive all name the same folder
// differently. Compared are the text as the system reads it and the path it
// resolves to.
std::vector<std::u16string> Forms(const std::u16string& folder) {
  std::vector<std::u16string> forms{Comparable(folder), Comparable(rukFullPath(folder))};
  const std::u16string resolved = rukResolvedPath(folder);
  if (!resolved.empty()) forms.push_back(Comparable(resolved));
  return forms;
}

// The listed folder, or a folder above it, is the folder of `identity`.
bool IsAtOrAbove(const std::u16string& listed, const TRukFileIdentity& identity) {
  std::u16string path = rukResolvedPath(listed);
  if (path.empty()) path = rukFullPath(listed);
  for (;;) {
    TRukFileIdentity found;
    if (rukFileIdentity(path, found) && found == identity) return true;
    std::u16string parent = rukExtractFilePath(rukExcludeTrailingPathDelimiter(path));
    if (parent.empty() || parent.size() >= path.size()) return false;
    path = parent;
  }
}
}  // namespace

bool TInstallerProtectedFolders::IsProtected(const std::u16string& folder) {
  const std::vector<std::u16string> forms = Forms(folder);
  for (const std::u16string& form : forms)
    if (IsRoot(form)) return true;
  TRukFileIdentity identity;
  const bool exists = rukFileIdentity(folder, identity);
  TSource current;
  {
    std::lock_guard lock(sourceLock);
    current = source;
  }
  for (const std::u16string& listed : current ? current() : SystemFolders()) {
    if (listed.empty()) continue;
    for (const std::u16string& listedForm : Forms(listed))
      for (const std::u16string& form : forms)
        if (rukStartsText(form, listedForm)) return true;
    if (exists && IsAtOrAbove(listed, identity)) return true;
  }
  return false;
}

TInstallerProtectedFolders::TFolderList TInstallerProtectedFolders::SystemFolders() {
  TFolderList folders;
  for (int id : kSystemFolderIds) AddSpecialFolder(folders, id);
  auto accounts = TRukUserAccounts::Enumerate();
  for (const TRukUserAccountInfo& account : *accounts) {
    folders.push_back(account.ProfilePath);
    folders.push_back(rukExtractFilePath(rukExcludeTrailingPathDelimiter(account.ProfilePath)));
    folders.push_back(account.AppDataPath);
  }
  return folders;
}

void TInstallerProtectedFolders::SetSource(TSource newSource) {
  std::lock_guard lock(sourceLock);
  source = std::move(newSource);
}
