#include "Ruk/Base/Platform/SystemText.h"

#include <windows.h>

#include "Ruk/Base/Strings.h"

namespace {
const wchar_t* W(std::u16string_view s) { return reinterpret_cast<const wchar_t*>(s.data()); }

std::u16string MapCase(std::u16string_view text, DWORD flag) {
  if (text.empty()) return {};
  std::u16string out(text.size(), u'\0');
  int n = LCMapStringW(LOCALE_USER_DEFAULT, flag, W(text), static_cast<int>(text.size()),
                       reinterpret_cast<wchar_t*>(out.data()), static_cast<int>(out.size()));
  if (n <= 0) return std::u16string(text);
  out.resize(n);
  return out;
}
}  // namespace

int rukSystemCompareText(std::u16string_view a, std::u16string_view b) {
  int r = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, W(a), static_cast<int>(a.size()), W(b),
                         static_cast<int>(b.size()));
  return r == 0 ? a.compare(b) : r - CSTR_EQUAL;
}

std::u16string rukSystemUpperCase(std::u16string_view text) { return MapCase(text, LCMAP_UPPERCASE); }
std::u16string rukSystemLowerCase(std::u16string_view text) { return MapCase(text, LCMAP_LOWERCASE); }

bool rukSystemDecode(uint32_t codePage, std::string_view bytes, std::u16string& out) {
  out.clear();
  if (bytes.empty()) return true;
  UINT cp = codePage == 0 ? CP_ACP : codePage;
  DWORD flags = MB_ERR_INVALID_CHARS;
  int n = MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0 && GetLastError() == ERROR_INVALID_FLAGS) {  // code pages that take no flags
    flags = 0;
    n = MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  }
  if (n <= 0) return false;
  out.resize(n);
  MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()),
                      reinterpret_cast<wchar_t*>(out.data()), n);
  return true;
}

std::u16string rukSystemDecodeLenient(uint32_t codePage, std::string_view bytes) {
  if (bytes.empty()) return {};
  UINT cp = codePage == 0 ? CP_ACP : codePage;
  int n = MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) {  // unknown code page: keep the bytes as Latin-1
    std::u16string out(bytes.begin(), bytes.end());
    for (auto& c : out) c = static_cast<uint8_t>(c);
    return out;
  }
  std::u16string out(n, u'\0');
  MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), reinterpret_cast<wchar_t*>(out.data()), n);
  return out;
}

std::string rukSystemEncode(uint32_t codePage, std::u16string_view text) {
  if (text.empty()) return {};
  UINT cp = codePage == 0 ? CP_ACP : codePage;
  int n = WideCharToMultiByte(cp, 0, W(text), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(n, '\0');
  WideCharToMultiByte(cp, 0, W(text), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::u16string rukSystemErrorMessage(uint32_t code) {
  wchar_t* buffer = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::u16string text = n ? rukFromW(buffer, n) : std::u16string();
  if (buffer) LocalFree(buffer);
  return rukTrimRight(text);
}
