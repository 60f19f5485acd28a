/*
 * Resolves a path to the object it finally names. The path is made absolute and opened following
 * links, then the handle's final path is read back, with the object's own name as a fallback when
 * the final path does not fit. The same opening serves file identity, and two helpers compare path
 * text ordinally without regard to case.
 */
#include "Ruk/Base/Win/ResolvedPath.h"

#include <vector>

#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Handles.h"

namespace {
std::u16string WithoutLongPrefix(const std::u16string& path) {
  // \\?\UNC\srv\x becomes \\srv\x and \\?\C:\x becomes C:\x; any other text is unchanged.
  if (path.starts_with(u"\\\\?\\UNC\\")) return u"\\\\" + path.substr(8);
  if (path.starts_with(u"\\\\?\\")) return path.substr(4);
  return path;
}

// The object's own name where it is already a DOS path ("\??\C:\..."):
// Wine's GetFinalPathNameByHandleW gives up on paths beyond MAX_PATH, while
// the name it keeps for the object has them whole. Windows names objects by
// device ("\Device\..."), which is not taken.
std::u16string ObjectDosName(HANDLE handle) {
  using QueryObject = LONG(NTAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  auto query = reinterpret_cast<QueryObject>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
  constexpr int kObjectNameInformation = 1;
  struct TName {
    USHORT Length, MaximumLength;
    wchar_t* Buffer;
  };
  // Room for the header and 65536 wide characters, more than a counted name's 16-bit byte length
  // can describe.
  std::vector<char> buffer(sizeof(TName) + 65536 * sizeof(wchar_t));
  ULONG length = 0;
  // A negative status means failure.
  if (!query || query(handle, kObjectNameInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &length) < 0)
    return {};
  const auto* name = reinterpret_cast<const TName*>(buffer.data());
  // Length is in bytes, hence the division.
  std::u16string text = rukFromW(name->Buffer, name->Length / sizeof(wchar_t));
  if (!text.starts_with(u"\\??\\")) return {};
  text = text.substr(4);
  // UNC\srv\share becomes \\srv\share: its own backslash is kept and one more is added.
  return text.starts_with(u"UNC\\") ? u"\\" + text.substr(3) : text;
}

// Opened for its attributes only, so that no sharing mode of another
// program stands in the way.
TRukHandle OpenFollowingLinks(const std::u16string& path) {
  // No dialog appears for, say, a drive with no medium while the file is opened.
  TRukErrorModeScope noCriticalErrorDialogs;
  // Without FILE_FLAG_OPEN_REPARSE_POINT links are followed; backup semantics lets folders open
  // too.
  return TRukHandle(CreateFileW(rukW(rukLongPath(rukFullPath(path))), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}
}  // namespace

std::u16string rukFullPath(const std::u16string& path) {
  if (path.empty()) return {};
  std::u16string plain = WithoutLongPrefix(path);
  DWORD size = GetFullPathNameW(rukW(plain), 0, nullptr, nullptr);
  // The first call gives the size needed, including the terminator. On any failure the input
  // without its long prefix comes back.
  if (size == 0) return plain;
  std::u16string buffer(size, u'\0');
  DWORD length = GetFullPathNameW(rukW(plain), size, rukW(buffer), nullptr);
  // A length not below `size` means the buffer became too small between the two calls.
  if (length == 0 || length >= size) return plain;
  buffer.resize(length);
  return buffer;
}

std::u16string rukFinalPathOf(HANDLE handle) {
  std::u16string buffer(MAX_PATH, u'\0');
  for (;;) {
    DWORD length = GetFinalPathNameByHandleW(handle, rukW(buffer), static_cast<DWORD>(buffer.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    // Only a too-long path falls back to the object's name; any other failure yields empty text.
    if (length == 0) return GetLastError() == ERROR_MORE_DATA ? ObjectDosName(handle) : std::u16string();
    if (length < buffer.size()) {
      buffer.resize(length);
      return WithoutLongPrefix(buffer);
    }
    // A result not below the buffer size is the size needed, terminator included; the buffer grows
    // to that plus one and the call repeats.
    buffer.resize(length + 1);
  }
}

std::u16string rukResolvedPath(const std::u16string& path) {
  TRukHandle opened = OpenFollowingLinks(path);
  return opened ? rukFinalPathOf(opened.Get()) : std::u16string();
}

bool rukFileIdentity(const std::u16string& path, TRukFileIdentity& identity) {
  TRukHandle opened = OpenFollowingLinks(path);
  BY_HANDLE_FILE_INFORMATION info;
  if (!opened || !GetFileInformationByHandle(opened.Get(), &info)) return false;
  // The file index joins its halves, so high 1 and low 5 give 0x100000005. Together with the
  // volume serial, it tells whether two paths lead to one file.
  identity = {info.dwVolumeSerialNumber, (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  return true;
}

bool rukSamePathText(std::u16string_view a, std::u16string_view b) {
  // An ordinal comparison with case ignored and no locale rules.
  return CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                              reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size()),
                              TRUE) == CSTR_EQUAL;
}

bool rukStartsPathText(std::u16string_view prefix, std::u16string_view path) {
  // Compares characters, not folder names, so C:\A is also a prefix of c:\ab\x.
  return path.size() >= prefix.size() && rukSamePathText(prefix, path.substr(0, prefix.size()));
}
