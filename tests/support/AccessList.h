#pragma once
// The accounts an access list lets in, read back as SID texts: what the
// program wrote, or what the system reports for a file. Wine keeps no list
// of its own: it turns a list into the file's Unix mode and reads that back,
// so an entry for everyone (S-1-1-0) appears exactly when others may read.
#include <windows.h>
#include <sddl.h>

#include <set>
#include <string>
#include <vector>

#include "Ruk/Base/Strings.h"

inline std::set<std::u16string> AllowedSids(PSECURITY_DESCRIPTOR descriptor, bool* isProtected = nullptr) {
  std::set<std::u16string> sids;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  BOOL present = FALSE, defaulted = FALSE;
  PACL dacl = nullptr;
  if (!GetSecurityDescriptorControl(descriptor, &control, &revision) ||
      !GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) || !present || !dacl)
    return sids;
  if (isProtected) *isProtected = (control & SE_DACL_PROTECTED) != 0;
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    ACCESS_ALLOWED_ACE* ace = nullptr;
    if (!GetAce(dacl, i, reinterpret_cast<void**>(&ace)) || ace->Header.AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(&ace->SidStart, &text)) continue;
    sids.insert(rukFromW(text));
    LocalFree(text);
  }
  return sids;
}

inline std::set<std::u16string> AllowedSidsOf(const std::u16string& path) {
  DWORD size = 0;
  GetFileSecurityW(rukW(path), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  if (size == 0 || !GetFileSecurityW(rukW(path), DACL_SECURITY_INFORMATION, buffer.data(), size, &size)) return {};
  return AllowedSids(buffer.data());
}

constexpr char16_t kEveryoneSid[] = u"S-1-1-0";
constexpr char16_t kUsersSid[] = u"S-1-5-32-545";
