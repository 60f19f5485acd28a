/*
 * Tests how user accounts are gathered from the registry profile list: the current user comes
 * first and only once, entries are kept or dropped by the profile rules, and duplicates are
 * detected by profile folder. The fixture writes made-up profile entries under HKEY_LOCAL_MACHINE
 * with an invented SID prefix, plus one user hive key under HKEY_USERS, and deletes all of them in
 * TearDown. Profile folders are made in a TOsTestFolder so that existing and missing folders can
 * be tested.
 */
#include <gtest/gtest.h>

#include <shlobj.h>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Registry.h"
#include "Ruk/Base/Win/Shell.h"
#include "Ruk/Base/Win/UserAccounts.h"
#include "OsTestFolder.h"

namespace {

const std::u16string kProfileList = u"Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\";
const std::u16string kShellFolders = u"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
// Numeric suffixes appended to this prefix form each test profile's key name.
const std::u16string kSid = u"S-1-5-21-4242-4242-4242-";

class UserAccounts : public ::testing::Test {
 protected:
  // Removes every profile key AddProfile recorded, plus the one HKEY_USERS key that
  // ProfileListRules writes.
  void TearDown() override {
    for (const std::u16string& sid : created_) RegDeleteTreeW(HKEY_LOCAL_MACHINE, rukW(kProfileList + sid));
    RegDeleteTreeW(HKEY_USERS, rukW(kSid + u"1004"));
  }

  void AddProfile(const std::u16string& sid, const std::u16string& imagePath) {
    // Records the SID so TearDown deletes the key again.
    TRukRegKey key = rukRegOpenKeyForWrite(HKEY_LOCAL_MACHINE, kProfileList + sid, true);
    ASSERT_TRUE(key);
    ASSERT_TRUE(rukRegWriteString(key.Get(), u"ProfileImagePath", imagePath));
    created_.push_back(sid);
  }

  // Compares exactly; profile paths are expected back with a trailing delimiter.
  static const TRukUserAccountInfo* Find(const TRukUserAccountInfoList& list, const std::u16string& profile) {
    for (const TRukUserAccountInfo& account : list)
      if (account.ProfilePath == profile) return &account;
    return nullptr;
  }

  TOsTestFolder folder_{u"users"};
  std::vector<std::u16string> created_;
};

TEST_F(UserAccounts, CurrentUserFirstAndOnce) {
  std::unique_ptr<TRukUserAccountInfoList> list = TRukUserAccounts::Enumerate();
  ASSERT_GE(list->Count(), 1u);
  const TRukUserAccountInfo& current = list->First();
  // The current user's paths must equal the shell's own profile and application data folders.
  EXPECT_EQ(current.ProfilePath, rukShellGetFolderPath(CSIDL_PROFILE));
  EXPECT_EQ(current.AppDataPath, rukShellGetFolderPath(CSIDL_APPDATA));
  wchar_t name[128];
  DWORD size = 128;
  ASSERT_TRUE(GetUserNameW(name, &size));
  EXPECT_EQ(current.UserName, rukFromW(name));
  size_t times = 0;
  for (const TRukUserAccountInfo& account : *list) times += account.ProfilePath == current.ProfilePath;
  EXPECT_EQ(times, 1u);
}

TEST_F(UserAccounts, ProfileListRules) {
  ASSERT_TRUE(rukForceDirectories(folder_.Path + u"Alice"));
  ASSERT_TRUE(rukForceDirectories(folder_.Path + u"Bob"));
  ASSERT_TRUE(rukForceDirectories(folder_.Path + u"Carol"));
  // The folder path ends with a delimiter, so "%VEXAL_USERS_TEST%Alice" expands to a full path.
  SetEnvironmentVariableW(L"VEXAL_USERS_TEST", rukW(folder_.Path));
  AddProfile(kSid + u"1001", u"%VEXAL_USERS_TEST%Alice");                  // hive not loaded: default folders
  AddProfile(kSid + u"1002.BAK", folder_.Path + u"Bob");                  // leftover copy
  AddProfile(kSid + u"1003", folder_.Path + u"Gone");                     // folder deleted
  AddProfile(kSid + u"1004", folder_.Path + u"Carol");                    // own, absolute application data
  AddProfile(kSid + u"1005", folder_.Path + u"Alice");                    // same folder again
  // kShellFolders begins with a delimiter, so it appends directly to the SID.
  TRukRegKey own = rukRegOpenKeyForWrite(HKEY_USERS, kSid + u"1004" + kShellFolders, true);
  ASSERT_TRUE(own);
  ASSERT_TRUE(rukRegWriteString(own.Get(), u"AppData", u"D:\\Roaming\\Carol"));

  TRukUserAccountInfoList list;
  TRukUserAccounts::Populate(list);
  // Found under the expanded path; the user name comes from the folder name and the application
  // data folder defaults to AppData\Roaming below the profile.
  const TRukUserAccountInfo* alice = Find(list, folder_.Path + u"Alice\\");
  ASSERT_NE(alice, nullptr);
  EXPECT_EQ(alice->UserName, u"Alice");
  EXPECT_EQ(alice->AppDataPath, folder_.Path + u"Alice\\AppData\\Roaming\\");
  EXPECT_EQ(Find(list, folder_.Path + u"Bob\\"), nullptr);
  EXPECT_EQ(Find(list, folder_.Path + u"Gone\\"), nullptr);
  const TRukUserAccountInfo* carol = Find(list, folder_.Path + u"Carol\\");
  ASSERT_NE(carol, nullptr);
  // The hive's absolute AppData value wins over the default, with a trailing delimiter added.
  EXPECT_EQ(carol->AppDataPath, u"D:\\Roaming\\Carol\\");
  size_t alices = 0;
  // 1005 shares Alice's folder, so only one entry with that name remains.
  for (const TRukUserAccountInfo& account : list) alices += account.UserName == u"Alice";
  EXPECT_EQ(alices, 1u);
}

TEST_F(UserAccounts, AddUniqueComparesProfileFoldersExactly) {
  TRukUserAccountInfoList list;
  EXPECT_TRUE(list.AddUnique(std::make_unique<TRukUserAccountInfo>(u"a", u"", u"C:\\Users\\a", u"C:\\Users\\a\\R")));
  // The same folder with a trailing delimiter is a duplicate and is rejected.
  EXPECT_FALSE(list.AddUnique(std::make_unique<TRukUserAccountInfo>(u"b", u"", u"C:\\Users\\a\\", u"X")));
  // Differing only in letter case counts as a different folder.
  EXPECT_TRUE(list.AddUnique(std::make_unique<TRukUserAccountInfo>(u"A", u"", u"C:\\USERS\\A", u"X")));
  ASSERT_EQ(list.Count(), 2u);
  // The first entry is kept, with trailing delimiters added to both paths.
  EXPECT_EQ(list[0].ProfilePath, u"C:\\Users\\a\\");
  EXPECT_EQ(list[0].AppDataPath, u"C:\\Users\\a\\R\\");
}

}  // namespace
