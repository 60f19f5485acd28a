/*
 * Tests the registry wrappers on a scratch key: typed reads and writes under the current user, the
 * separate 64-bit and 32-bit views of the local machine, and enumerating and deleting a key tree.
 * The Registry fixture's TearDown removes the scratch key from every place the tests use, so each
 * test starts from nothing even after a failure.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Registry.h"

namespace {

const std::u16string kTestKey = u"Software\\VexalOsTest";

class Registry : public ::testing::Test {
 protected:
  // Return codes are ignored because the key is often already gone; RegDeleteTreeW works in the
  // process's own view, so RegDeleteKeyExW also deletes the key by name in each explicit view.
  void TearDown() override {
    for (REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
      RegDeleteTreeW(HKEY_LOCAL_MACHINE, rukW(kTestKey));
      RegDeleteKeyExW(HKEY_LOCAL_MACHINE, rukW(kTestKey), view, 0);
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, rukW(kTestKey));
  }
};

TEST_F(Registry, ValuesAreReadOnlyWithTheirOwnType) {
  TRukRegKey key = rukRegOpenKeyForWrite(HKEY_CURRENT_USER, kTestKey, true);
  ASSERT_TRUE(key);
  EXPECT_TRUE(rukRegWriteString(key.Get(), u"Text", u"Hello"));
  EXPECT_TRUE(rukRegWriteString(key.Get(), u"Empty", u""));
  // 0xFFFFFFFE checks that the top bit of the unsigned value survives the round trip.
  EXPECT_TRUE(rukRegWriteInteger(key.Get(), u"Number", 0xFFFFFFFEu));
  std::u16string expandable = u"%SystemRoot%\\x";
  // REG_EXPAND_SZ is written directly; the size counts the terminator, at two bytes per UTF-16
  // character.
  ASSERT_EQ(RegSetValueExW(key.Get(), L"Expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expandable.c_str()),
                           static_cast<DWORD>((expandable.size() + 1) * 2)),
            ERROR_SUCCESS);
  // Stored without terminator, as other programs may write it.
  ASSERT_EQ(RegSetValueExW(key.Get(), L"Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"abc"), 6), ERROR_SUCCESS);
  // Closing also clears the wrapper, so it then tests false.
  rukRegCloseKey(key);
  EXPECT_FALSE(key);

  TRukRegKey read = rukRegOpenKeyReadOnly(HKEY_CURRENT_USER, kTestKey);
  ASSERT_TRUE(read);
  EXPECT_EQ(rukRegReadString(read.Get(), u"Text"), u"Hello");
  EXPECT_EQ(rukRegReadString(read.Get(), u"Empty"), u"");
  // The expandable value comes back as stored, with %SystemRoot% not expanded.
  EXPECT_EQ(rukRegReadString(read.Get(), u"Expand"), expandable);
  // The six bytes of "abc" without terminator still read as the full string.
  EXPECT_EQ(rukRegReadString(read.Get(), u"Bare"), u"abc");
  // Reading a number as a string, or text as an integer, gives the empty string or the given
  // default, never a converted value.
  EXPECT_EQ(rukRegReadString(read.Get(), u"Number"), u"");
  EXPECT_EQ(rukRegReadString(read.Get(), u"Missing"), u"");
  EXPECT_EQ(rukRegReadInteger(read.Get(), u"Number", 7), 0xFFFFFFFEu);
  EXPECT_EQ(rukRegReadInteger(read.Get(), u"Text", 7), 7u);
  EXPECT_EQ(rukRegReadInteger(read.Get(), u"Missing", 7), 7u);
  // This overload opens the key by path for one read; a missing key gives the empty string.
  EXPECT_EQ(rukRegReadString(HKEY_CURRENT_USER, kTestKey, u"Text"), u"Hello");
  EXPECT_EQ(rukRegReadString(HKEY_CURRENT_USER, kTestKey + u"\\Missing", u"Text"), u"");
  // Read-only keys refuse writes.
  EXPECT_FALSE(rukRegWriteString(read.Get(), u"Other", u"x"));

  // With create false a missing key is not made, so both opens fail.
  EXPECT_FALSE(rukRegOpenKeyForWrite(HKEY_CURRENT_USER, kTestKey + u"\\Sub", false));
  EXPECT_FALSE(rukRegOpenKeyReadOnly(HKEY_CURRENT_USER, kTestKey + u"\\Sub"));
}

TEST_F(Registry, BothViewsOfTheLocalMachine) {
  {
    // The inner block closes both handles before the reads below.
    TRukRegKey key64 = rukRegOpenKeyForWrite(HKEY_LOCAL_MACHINE, kTestKey, true, KEY_WOW64_64KEY);
    TRukRegKey key32 = rukRegOpenKeyForWrite(HKEY_LOCAL_MACHINE, kTestKey, true, KEY_WOW64_32KEY);
    ASSERT_TRUE(key64);
    ASSERT_TRUE(key32);
    EXPECT_TRUE(rukRegWriteString(key64.Get(), u"View", u"64"));
    EXPECT_TRUE(rukRegWriteString(key32.Get(), u"View", u"32"));
  }
  EXPECT_EQ(rukRegReadString(HKEY_LOCAL_MACHINE, kTestKey, u"View", KEY_WOW64_64KEY), u"64");
  EXPECT_EQ(rukRegReadString(HKEY_LOCAL_MACHINE, kTestKey, u"View", KEY_WOW64_32KEY), u"32");
  // Seen from the 64-bit view, the 32-bit view's key lies under Wow6432Node.
  EXPECT_EQ(rukRegReadString(HKEY_LOCAL_MACHINE, u"Software\\Wow6432Node\\VexalOsTest", u"View", KEY_WOW64_64KEY),
            u"32");

  // Deleting in one view leaves the other view's key and value in place.
  EXPECT_TRUE(rukRegDeleteKey(HKEY_LOCAL_MACHINE, kTestKey, KEY_WOW64_32KEY));
  EXPECT_FALSE(rukRegOpenKeyReadOnly(HKEY_LOCAL_MACHINE, kTestKey, KEY_WOW64_32KEY));
  EXPECT_EQ(rukRegReadString(HKEY_LOCAL_MACHINE, kTestKey, u"View", KEY_WOW64_64KEY), u"64");
  EXPECT_TRUE(rukRegDeleteKey(HKEY_LOCAL_MACHINE, kTestKey, KEY_WOW64_64KEY));
  EXPECT_FALSE(rukRegOpenKeyReadOnly(HKEY_LOCAL_MACHINE, kTestKey, KEY_WOW64_64KEY));
}

// Opens with create set and drops the handle at once; only the key's creation matters.
void CreateKey(const std::u16string& path) {
  ASSERT_TRUE(rukRegOpenKeyForWrite(HKEY_CURRENT_USER, path, true)) << rukToUtf8(path);
}

TEST_F(Registry, EnumerateAndDeleteATree) {
  for (const char16_t* sub : {u"\\b", u"\\a", u"\\c\\deep\\deeper", u"\\c\\other"}) CreateKey(kTestKey + sub);
  std::vector<std::u16string> names;
  rukRegEnumKeys(HKEY_CURRENT_USER, kTestKey, [&](const std::u16string& name) { names.push_back(name); });
  // Sorted because the enumeration order is not relied on; only the direct subkeys are listed.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"a", u"b", u"c"}));
  names.clear();
  // A missing key calls the callback zero times.
  rukRegEnumKeys(HKEY_CURRENT_USER, kTestKey + u"\\missing", [&](const std::u16string& name) { names.push_back(name); });
  EXPECT_TRUE(names.empty());

  // The delete removes the key with all its subkeys; a second delete of the gone key fails.
  EXPECT_TRUE(rukRegDeleteKey(HKEY_CURRENT_USER, kTestKey));
  EXPECT_FALSE(rukRegOpenKeyReadOnly(HKEY_CURRENT_USER, kTestKey));
  EXPECT_FALSE(rukRegDeleteKey(HKEY_CURRENT_USER, kTestKey));
}

TEST_F(Registry, DeleteLeavesSubkeysWithLongNames) {
  // Subkey names of 70 and 63 characters fall on either side of the length rukRegDeleteKey
  // handles, as the results below show.
  std::u16string longName(70, u'L'), limitName(63, u'M');
  CreateKey(kTestKey + u"\\" + longName + u"\\inner");
  CreateKey(kTestKey + u"\\" + limitName + u"\\inner");
  CreateKey(kTestKey + u"\\short");

  std::vector<std::u16string> names;
  rukRegEnumKeys(HKEY_CURRENT_USER, kTestKey, [&](const std::u16string& name) { names.push_back(name); });
  EXPECT_EQ(names.size(), 3u);  // enumeration reads names of up to 260 characters

  // The delete reports failure: the subtrees named with 63 characters or fewer are gone, while the
  // 70-character one stays with its inner key.
  EXPECT_FALSE(rukRegDeleteKey(HKEY_CURRENT_USER, kTestKey));
  EXPECT_TRUE(rukRegOpenKeyReadOnly(HKEY_CURRENT_USER, kTestKey + u"\\" + longName + u"\\inner"));
  EXPECT_FALSE(rukRegOpenKeyReadOnly(HKEY_CURRENT_USER, kTestKey + u"\\" + limitName));
  EXPECT_FALSE(rukRegOpenKeyReadOnly(HKEY_CURRENT_USER, kTestKey + u"\\short"));
}

}  // namespace
