/*
 * Builds one security descriptor at construction and owns it until destruction. Attributes hands
 * it to create calls, and ApplyTo copies its DACL onto an object that already exists.
 */
#include "Ruk/Base/Win/PrivateSecurity.h"

#include <aclapi.h>
#include <sddl.h>

#include <string>
#include <vector>

#include "Ruk/Base/Strings.h"

namespace {
// "S-1-5-21-..." of the process's user; empty on failure.
std::u16string CurrentUserSid() {
  TRukHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Receive())) return {};
  DWORD size = 0;
  GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  if (size == 0 || !GetTokenInformation(token.Get(), TokenUser, buffer.data(), size, &size)) return {};
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) return {};
  std::u16string sid = rukFromW(text);
  LocalFree(text);
  return sid;
}
}  // namespace

TRukPrivateSecurity::TRukPrivateSecurity() {
  const std::u16string user = CurrentUserSid();
  // Without the user's SID the object stays invalid, and Attributes gives null.
  if (user.empty()) return;
  // "P": nothing inherited from the parent; "OICI": handed on to files and folders inside.
  const std::u16string sddl = u"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;GRGX;;;" + user + u")";
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(rukW(sddl), SDDL_REVISION_1, &descriptor_, nullptr))
    descriptor_ = nullptr;
  // bInheritHandle is FALSE, so handles made with these attributes are not inherited by child
  // processes.
  attributes_ = {sizeof attributes_, descriptor_, FALSE};
}

TRukPrivateSecurity::~TRukPrivateSecurity() {
  if (descriptor_) LocalFree(descriptor_);
}

bool TRukPrivateSecurity::ApplyTo(HANDLE handle) const {
  if (!descriptor_) return false;
  BOOL present = FALSE, defaulted = FALSE;
  PACL dacl = nullptr;
  // False when the descriptor is missing or carries no DACL.
  if (!GetSecurityDescriptorDacl(descriptor_, &present, &dacl, &defaulted) || !present) return false;
  // PROTECTED_DACL_SECURITY_INFORMATION drops the entries inherited from the parent, as the P flag
  // does at creation.
  return SetSecurityInfo(handle, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                         nullptr, nullptr, dacl, nullptr) == ERROR_SUCCESS;
}
