/*
 * Lists the accounts on this machine with their profile and roaming application-data folders: the
 * current user first, from the shell, then each profile in the machine's ProfileList key whose
 * folder exists and whose application-data folder can be read. AddUnique drops any account equal
 * to one already listed.
 */
#include "Ruk/Base/Win/UserAccounts.h"

#include <windows.h>
#include <shlobj.h>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Registry.h"
#include "Ruk/Base/Win/Shell.h"

namespace {

const std::u16string kProfileList = u"Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\";
const std::u16string kUserShellFolders = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders\\";
constexpr std::u16string_view kUserProfileVariable = u"%USERPROFILE%";

std::u16string CurrentUserName() {
  // A name longer than the buffer makes the call fail and gives an empty name.
  wchar_t buffer[128];
  DWORD size = 128;
  return GetUserNameW(buffer, &size) ? rukFromW(buffer) : std::u16string();
}

std::u16string ExpandEnvironment(const std::u16string& text) {
  std::u16string buffer(65535, u'\0');
  DWORD length = ExpandEnvironmentStringsW(rukW(text), rukW(buffer), static_cast<DWORD>(buffer.size()));
  // The returned length counts the terminator; a length larger than the buffer means the text did
  // not fit, which raises like a failure.
  if (length == 0 || length > buffer.size()) rukRaiseLastOSError();
  return rukFromW(rukW(buffer));
}

// Every "%USERPROFILE%", in any letter case, replaced by `profile`.
std::u16string ReplaceUserProfile(const std::u16string& text, const std::u16string& profile) {
  // Positions found in the upper-case copy are used to copy from the original, so the two must
  // have the same length: "%userprofile%\Roaming" with profile "C:\P" gives "C:\P\Roaming". Other
  // variables stay as written.
  std::u16string upper = rukUpperCaseAscii(text), result;
  size_t from = 0;
  for (size_t at = upper.find(kUserProfileVariable); at != std::u16string::npos;
       at = upper.find(kUserProfileVariable, from)) {
    result.append(text, from, at - from);
    result += profile;
    from = at + kUserProfileVariable.size();
  }
  result.append(text, from);
  return result;
}

// The account's roaming application-data folder, from its own shell-folder
// key or, when its hive is not loaded, from the default user's; empty when
// neither can be read.
std::u16string AccountAppData(const std::u16string& sid, const std::u16string& profile) {
  TRukRegKey folders = rukRegOpenKeyReadOnly(HKEY_USERS, sid + u"\\" + kUserShellFolders);
  if (!folders) folders = rukRegOpenKeyReadOnly(HKEY_USERS, u".DEFAULT\\" + kUserShellFolders);
  if (!folders) return {};
  return ReplaceUserProfile(rukRegReadString(folders.Get(), u"AppData"), profile);
}

}  // namespace

TRukUserAccountInfo::TRukUserAccountInfo(std::u16string userName, std::u16string additional,
                                         const std::u16string& profilePath, const std::u16string& appDataPath)
    : Additional(std::move(additional)),
      UserName(std::move(userName)),
      AppDataPath(rukIncludeTrailingPathDelimiter(appDataPath)),
      ProfilePath(rukIncludeTrailingPathDelimiter(profilePath)) {}

// A linear scan by Equals; a duplicate is dropped together with its object and gives false.
bool TRukUserAccountInfoList::AddUnique(std::unique_ptr<TRukUserAccountInfo> account) {
  for (const TRukUserAccountInfo& listed : *this)
    if (listed.Equals(*account)) return false;
  Add(std::move(account));
  return true;
}

std::unique_ptr<TRukUserAccountInfoList> TRukUserAccounts::Enumerate() {
  auto list = std::make_unique<TRukUserAccountInfoList>();
  Populate(*list);
  return list;
}

void TRukUserAccounts::Populate(TRukUserAccountInfoList& list) {
  // The current user is added first, so a ProfileList entry equal to it is the one dropped.
  list.AddUnique(std::make_unique<TRukUserAccountInfo>(CurrentUserName(), u"", rukShellGetFolderPath(CSIDL_PROFILE),
                                                       rukShellGetFolderPath(CSIDL_APPDATA)));
  rukRegEnumKeys(HKEY_LOCAL_MACHINE, kProfileList, [&list](const std::u16string& sid) {
    // The system's leftover copies of damaged profiles.
    if (rukSameText(rukExtractFileExt(sid), u".bak")) return;
    // The stored path may hold variables, expanded here with this process's environment;
    // ExpandEnvironment raises on failure.
    std::u16string profile =
        ExpandEnvironment(rukRegReadString(HKEY_LOCAL_MACHINE, kProfileList + sid, u"ProfileImagePath"));
    if (!rukDirectoryExists(profile)) return;
    std::u16string appData = AccountAppData(sid, profile);
    if (appData.empty()) return;
    // The user name is the last part of the profile path, not read from the account.
    list.AddUnique(std::make_unique<TRukUserAccountInfo>(rukExtractLastPathPart(profile), u"", profile, appData));
  });
}
