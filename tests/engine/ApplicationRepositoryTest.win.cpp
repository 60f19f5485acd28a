/*
 * Exercises the installer's application repository against the real uninstall list under
 * HKEY_LOCAL_MACHINE. The helpers read and write entries directly through the Win32 registry API,
 * so the tests can check what Register stores, plant entries with other layouts, and see what
 * Unregister removes. The fixture makes a folder holding a two-byte Uninstall.exe and runs Clean
 * before and after each test, so entries left by a failed run cannot leak into the next one.
 */
#include "setup/core/ApplicationRepository.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Common.h"
#include "Ruk/Base/Win/FileSystem.h"

namespace {

// The trailing backslash lets key names be appended directly; the blank-name test strips it to
// address the list's own key.
const std::u16string kUninstall = u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Every failure comes back as a marker in angle brackets, so a test compares one string either
// way. A view of KEY_WOW64_32KEY reads the 32-bit view, and 0 reads the process's default view.
std::u16string ReadText(const std::u16string& key, const std::u16string& value, REGSAM view = 0) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, rukW(key), 0, KEY_READ | view, &handle) != ERROR_SUCCESS) return u"<no key>";
  wchar_t buffer[1024];
  // The size is in bytes, here 2048. A longer value makes the query fail and reads as "<missing>".
  DWORD size = sizeof(buffer), type = 0;
  LSTATUS status = RegQueryValueExW(handle, rukW(value), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(handle);
  if (status != ERROR_SUCCESS) return u"<missing>";
  if (type != REG_SZ) return u"<type " + rukIntToStr(type) + u">";
  // The size counts the terminator. For example, "5.40" is 10 bytes, so size / 2 - 1 = 4
  // characters and element 4 must be zero.
  EXPECT_EQ(size % 2, 0u);
  EXPECT_EQ(buffer[size / 2 - 1], L'\0') << "stored with its terminating zero";
  return rukFromW(buffer, size / 2 - 1);
}

DWORD ReadDword(const std::u16string& key, const std::u16string& value) {
  // The status of the call is ignored, so the preset is what a test sees whenever the call leaves
  // the data unwritten.
  DWORD data = 0xFFFFFFFF, size = sizeof(data);
  RegGetValueW(HKEY_LOCAL_MACHINE, rukW(key), rukW(value), RRF_RT_REG_DWORD, nullptr, &data, &size);
  return data;
}

bool KeyExists(const std::u16string& key, REGSAM view = 0) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, rukW(key), 0, KEY_READ | view, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

// Each pair is written as REG_SZ with its terminator, (size + 1) * 2 bytes; for example, "x" takes
// 4. The ASSERT leaves the helper early when the key cannot be created.
void WriteEntry(const std::u16string& keyName, std::initializer_list<std::pair<std::u16string, std::u16string>> values,
                REGSAM view = 0) {
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, rukW(kUninstall + keyName), 0, nullptr, 0, KEY_ALL_ACCESS | view,
                            nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  for (const auto& [name, text] : values)
    RegSetValueExW(handle, rukW(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * 2));
  RegCloseKey(handle);
}

// Builds the local date as YYYYMMDD, the form InstallDate is compared with; a run across midnight
// could see the day change.
std::u16string Today() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  wchar_t text[16];
  swprintf(text, 16, L"%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
  return rukFromW(text);
}

class ApplicationRepository : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = rukGetTempPath() + u"Repository Test\\Vexal Test Player\\";
    ASSERT_TRUE(rukForceDirectories(folder_));
    uninstaller_ = folder_ + u"Uninstall.exe";
    // The temporary stream closes the file at the end of the statement.
    TRukFileStream(uninstaller_, fmCreate).WriteBuffer("MZ", 2);
    // Called after the files exist, removing entries that earlier runs left behind.
    Clean();
  }
  void TearDown() override {
    Clean();
    rukDeleteDirectory(rukGetTempPath() + u"Repository Test");
  }
  void Clean() {
    // Planted keys are written without blanks (VexalOld), yet they are removed here through their
    // blank names.
    for (const char16_t* name : {u"Vexal Test Player", u"Vexal Old", u"Vexal Quoted", u"Vexal Icon", u"Vexal Gone"})
      TInstallerApplicationRepository::Unregister(name);
  }
  void Register(const std::u16string& version) {
    TInstallerApplicationRepository::Register(u"Vexal Test Player", uninstaller_, version, u"Vexal Team",
                                              u"https://vexal.example/", 5 * 1024 * 1024 + 1);
  }

  std::u16string folder_, uninstaller_;
  // The key name is the product name with its blanks removed.
  const std::u16string key_ = kUninstall + u"VexalTestPlayer";
};

TEST_F(ApplicationRepository, ATwoWordProductIsRegisteredWithoutBlanksAndFoundAgain) {
  Register(u"5.40.0.5400");
  ASSERT_TRUE(KeyExists(key_));
  EXPECT_EQ(ReadDword(key_, u"NoModify"), 1u);
  EXPECT_EQ(ReadDword(key_, u"NoRepair"), 1u);
  EXPECT_EQ(ReadText(key_, u"DisplayIcon"), uninstaller_);
  EXPECT_EQ(ReadText(key_, u"DisplayName"), u"Vexal Test Player");
  EXPECT_EQ(ReadText(key_, u"DisplayVersion"), u"5.40.0.5400");
  EXPECT_EQ(ReadText(key_, u"InstallDate"), Today());
  EXPECT_EQ(ReadText(key_, u"InstallPath"), folder_);
  EXPECT_EQ(ReadText(key_, u"Publisher"), u"Vexal Team");
  EXPECT_EQ(ReadText(key_, u"UninstallString"), u"\"" + uninstaller_ + u"\"");
  EXPECT_EQ(ReadText(key_, u"URLInfoAbout"), u"https://vexal.example/");
  EXPECT_EQ(ReadText(key_, u"QuietUninstallString"), u"\"" + uninstaller_ + u"\" /AUTO /SILENT");
  EXPECT_EQ(ReadDword(key_, u"EstimatedSize"), 5u * 1024 + 1);

  std::u16string path;
  ASSERT_TRUE(TInstallerApplicationRepository::FindInstallPath(u"Vexal Test Player", path));
  EXPECT_EQ(path, folder_);
  // The lookup also succeeds with blanks placed differently, since blanks are dropped before the
  // key is built.
  EXPECT_TRUE(TInstallerApplicationRepository::FindInstallPath(u"VexalTest Player", path));
}

TEST_F(ApplicationRepository, RegisteringTwiceLeavesOneFreshEntry) {
  Register(u"5.30");
  // Plants a stale date and an extra value, which the second Register must not keep.
  WriteEntry(u"VexalTestPlayer", {{u"InstallDate", u"19990101"}, {u"Leftover", u"x"}});
  Register(u"5.40");
  EXPECT_EQ(ReadText(key_, u"DisplayVersion"), u"5.40");
  EXPECT_EQ(ReadText(key_, u"InstallDate"), Today());
  EXPECT_EQ(ReadText(key_, u"Leftover"), u"<missing>");
}

// The four entries: an unquoted UninstallString, an InstallPath that does not exist with a quoted
// string and a switch, a missing uninstaller beside a good DisplayIcon, and nothing that exists.
// Only a folder that exists counts as found.
TEST_F(ApplicationRepository, FindsTheFolderThroughUninstallStringOrDisplayIcon) {
  const std::u16string missing = rukGetTempPath() + u"Repository Test\\gone\\";
  WriteEntry(u"VexalOld", {{u"UninstallString", uninstaller_}});  // earlier versions: unquoted
  WriteEntry(u"VexalQuoted", {{u"InstallPath", missing}, {u"UninstallString", u"\"" + uninstaller_ + u"\" /S"}});
  WriteEntry(u"VexalIcon", {{u"UninstallString", missing + u"Uninstall.exe"}, {u"DisplayIcon", uninstaller_}});
  WriteEntry(u"VexalGone", {{u"InstallPath", missing}, {u"UninstallString", missing + u"Uninstall.exe"}});
  for (const char16_t* name : {u"Vexal Old", u"Vexal Quoted", u"Vexal Icon"}) {
    std::u16string path;
    EXPECT_TRUE(TInstallerApplicationRepository::FindInstallPath(name, path)) << rukToUtf8(name);
    EXPECT_EQ(path, folder_) << rukToUtf8(name);
  }
  // On failure the output is left as it was.
  std::u16string path = u"unchanged";
  EXPECT_FALSE(TInstallerApplicationRepository::FindInstallPath(u"Vexal Gone", path));
  EXPECT_FALSE(TInstallerApplicationRepository::FindInstallPath(u"Vexal Nowhere", path));
  EXPECT_EQ(path, u"unchanged");
}

TEST_F(ApplicationRepository, TheThirtyTwoBitViewIsSearchedAndCleanedToo) {
  WriteEntry(u"VexalOld", {{u"InstallPath", folder_}}, KEY_WOW64_32KEY);
  ASSERT_TRUE(KeyExists(kUninstall + u"VexalOld", KEY_WOW64_32KEY));
  std::u16string path;
  EXPECT_TRUE(TInstallerApplicationRepository::FindInstallPath(u"Vexal Old", path));
  EXPECT_EQ(path, folder_);

  // Nested keys in both views check that Unregister removes whole trees in each.
  WriteEntry(u"VexalOld\\Sub\\Deeper", {{u"x", u"y"}}, KEY_WOW64_32KEY);
  WriteEntry(u"VexalOld\\Sub", {{u"x", u"y"}});
  TInstallerApplicationRepository::Unregister(u"Vexal Old");
  EXPECT_FALSE(KeyExists(kUninstall + u"VexalOld", KEY_WOW64_32KEY));
  EXPECT_FALSE(KeyExists(kUninstall + u"VexalOld"));
}

TEST_F(ApplicationRepository, AnEmptyNameIsNeverWritten) {
  // A name of blanks only leaves nothing once blanks are removed.
  TInstallerApplicationRepository::Register(u"   ", uninstaller_, u"1", u"p", u"h");
  // A blank key name would have written the values into the list's own key.
  EXPECT_EQ(ReadText(kUninstall.substr(0, kUninstall.size() - 1), u"DisplayName"), u"<missing>");
  std::u16string path;
  EXPECT_FALSE(TInstallerApplicationRepository::FindInstallPath(u" ", path));
}

TEST_F(ApplicationRepository, WindowsListOfProgramsShowsTheEntry) {
  Register(u"5.40");
  TRukMemoryStream output;
  DWORD exitCode = 1;
  // The listing tool's output is captured in memory; its exit code is not checked.
  ASSERT_TRUE(TProcessHelper::Execute(u"uninstaller.exe --list", TProcessHelper::pfWait, &output, nullptr, nullptr,
                                      &exitCode));
  // The output is searched as bytes for the ASCII product name.
  std::string text(reinterpret_cast<const char*>(output.Memory()), static_cast<size_t>(output.Size()));
  EXPECT_NE(text.find("Vexal Test Player"), std::string::npos) << text;
  TInstallerApplicationRepository::Unregister(u"Vexal Test Player");
  EXPECT_FALSE(KeyExists(key_));
}

}  // namespace
