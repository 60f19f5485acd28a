/*
 * Builds a protected access list in SDDL from the user's SID, turns it into a security descriptor
 * freed by LocalFree, and creates the folder with it. Holding opens the folder itself without
 * following links and checks that it is a real folder. The final-path helper reads back where a
 * handle leads and drops the long-path prefix.
 */
#include "Ruk/Base/Win/PrivateFolder.h"

#include <windows.h>
#include <sddl.h>

#include <vector>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/SysPath.h"

namespace {
// The SID of the process's user as text ("S-1-5-21-..."); empty on failure.
std::u16string CurrentUserSid() {
  TRukHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Receive())) return {};
  DWORD size = 0;
  // The first call only learns the buffer size, so its failure is expected.
  GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  if (size == 0 || !GetTokenInformation(token.Get(), TokenUser, buffer.data(), size, &size)) return {};
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) return {};
  std::u16string sid = rukFromW(text);
  // The text from ConvertSidToStringSidW is freed once it has been copied.
  LocalFree(text);
  return sid;
}

// "P" protects the list from the parent's entries; "OICI" hands it on to
// the files and folders created inside.
std::u16string PrivateSddl(bool currentUserReads) {
  std::u16string sddl = u"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)";
  if (currentUserReads) {
    std::u16string user = CurrentUserSid();
    // Without the user's SID no list is made, so the folder is not created at all rather than
    // created without the user's read entry.
    if (user.empty()) return {};
    sddl += u"(A;OICI;GRGX;;;" + user + u")";
  }
  return sddl;
}

struct TLocalFreeTraits {
  using Handle = PSECURITY_DESCRIPTOR;
  static Handle Empty() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { LocalFree(h); }
};
using TSecurityDescriptor = TRukScopedHandle<TLocalFreeTraits>;
}  // namespace

bool rukCreatePrivateDirectory(const std::u16string& path, bool currentUserReads) {
  std::u16string sddl = PrivateSddl(currentUserReads);
  TSecurityDescriptor descriptor;
  // An empty list or a failed conversion returns false before any folder exists.
  if (sddl.empty() || !ConvertStringSecurityDescriptorToSecurityDescriptorW(rukW(sddl), SDDL_REVISION_1,
                                                                            descriptor.Receive(), nullptr))
    return false;
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.Get(), FALSE};
  return CreateDirectoryW(rukSysPath(path), &attributes) != 0;
}

TRukHandle rukHoldDirectory(const std::u16string& path) {
  // The trailing delimiter is dropped before opening. Backup semantics lets CreateFileW open a
  // folder, and opening the reparse point itself lets a link be caught and rejected below. Leaving
  // out FILE_SHARE_DELETE is what blocks renaming and deleting.
  TRukHandle folder(CreateFileW(rukSysPath(rukExcludeTrailingPathDelimiter(path)), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!folder || !GetFileInformationByHandle(folder.Get(), &info) ||
      !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return {};
  return folder;
}

std::u16string rukGetFinalPath(HANDLE handle) {
  std::u16string buffer(MAX_PATH, u'\0');
  for (;;) {
    DWORD length = GetFinalPathNameByHandleW(handle, rukW(buffer), static_cast<DWORD>(buffer.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return {};
    // On success the length excludes the terminator; otherwise it is the size needed including the
    // terminator. The buffer then grows and the call repeats, so a 300-character path first
    // reports 301.
    if (length < buffer.size()) {
      buffer.resize(length);
      break;
    }
    buffer.resize(length + 1);
  }
  // \\?\UNC\srv\share becomes \\srv\share, and \\?\C:\x becomes C:\x.
  if (buffer.starts_with(u"\\\\?\\UNC\\")) return u"\\\\" + buffer.substr(8);
  if (buffer.starts_with(u"\\\\?\\")) return buffer.substr(4);
  return buffer;
}
