/*
 * Tests the shell wrappers: starting programs, finding system and special folders, making and
 * reading shortcut files, file operations on lists of paths, and opening web addresses. Each test
 * works in its own TOsTestFolder, and WaitFor polls for effects of processes that run on their own
 * after the call returns. The ShellAddresses fixture points Wine's browser setting at a script
 * that logs every address it receives, and puts the earlier setting back after each test.
 * Shortcuts are also checked with a Unix tool run through RunUnixShell.
 */
#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>

#include "Ruk/Base/Win/Common.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Registry.h"
#include "Ruk/Base/Win/Shell.h"
#include "OsTestFolder.h"
#include "UnixSide.h"
#include "tests/support/WaitFor.h"

namespace {

// The started process runs on its own, so this polls through WaitFor and returns true once the
// file appears.
bool WaitForFile(const std::u16string& fileName) {
  return WaitFor([&] { return rukFileExists(fileName); });
}

TEST(Shell, ExecuteStartsAProgramWithItsParameters) {
  // An empty program name must fail rather than start anything.
  EXPECT_FALSE(rukShellExecute(u""));
  TOsTestFolder folder(u"shell folder");
  std::u16string marker = folder.Path + u"started.txt";
  // The marker path is quoted because the folder name holds a space, and there is no space before
  // ">" so none is written after "started".
  EXPECT_TRUE(rukShellExecute(rukShellGetSystemPath() + u"cmd.exe", u"/c echo started> \"" + marker + u"\""));
  EXPECT_TRUE(WaitForFile(marker));
  // The shell's child may still hold the file for a moment.
  EXPECT_TRUE(WaitFor([&] { return rukDeleteFile(marker); }));
  // A missing program is reported at once as false, with no process to wait for.
  EXPECT_FALSE(rukShellExecute(folder.Path + u"missing.exe"));
}

TEST(Shell, SpecialAndSystemFolders) {
  std::u16string system = rukShellGetSystemPath();
  // The system path ends with a delimiter, so a file name can be appended to it directly.
  EXPECT_EQ(system.back(), u'\\');
  EXPECT_TRUE(rukFileExists(system + u"kernel32.dll"));
  // The id is streamed into each failure message so a failing folder can be told apart.
  for (int id : {CSIDL_DESKTOPDIRECTORY, CSIDL_APPDATA, CSIDL_PROGRAM_FILES, CSIDL_PROFILE, CSIDL_COMMON_PROGRAMS}) {
    std::u16string path = rukShellGetFolderPath(id);
    EXPECT_EQ(path.back(), u'\\') << id;
    EXPECT_TRUE(rukDirectoryExists(path)) << id;
  }
  // An id the system does not know gives the temporary folder.
  EXPECT_EQ(rukShellGetFolderPath(0x7F), rukGetTempPath());
}

}  // namespace

namespace {

// The folder name holds a non-ASCII letter, so both link creation and the UTF-8 conversion passed
// to the Unix tool are exercised.
TEST(ShellLinks, CreatedLinksReadBackAndPassAnIndependentReader) {
  TOsTestFolder folder(u"links ü");
  std::u16string target = folder.Path + u"Program Folder\\Vexal Player.exe";
  std::u16string link = folder.Path + u"Vexal.lnk";
  // Creating a link needs an existing target, and the failed attempt must not leave a file behind.
  EXPECT_FALSE(rukShellCreateLink(link, target));  // no target yet
  EXPECT_FALSE(rukFileExists(link));
  // The target only has to exist; its content is not examined.
  ASSERT_TRUE(TOsTestFolder::WriteFile(target, "MZ"));
  ASSERT_TRUE(rukShellCreateLink(link, target));
  ASSERT_TRUE(rukFileExists(link));
  EXPECT_EQ(rukShellGetLinkTarget(link), target);

  std::string report;
  // The report is captured and printed on failure, and it must contain the target's path in UTF-8.
  ASSERT_TRUE(RunUnixShell("lnkinfo " + ShellQuote(UnixPath(link)), &report)) << report;
  EXPECT_NE(report.find(rukToUtf8(target)), std::string::npos) << report;

  // A missing file and a file that is not a shortcut both give an empty target instead of an
  // error.
  EXPECT_EQ(rukShellGetLinkTarget(folder.Path + u"missing.lnk"), u"");
  ASSERT_TRUE(TOsTestFolder::WriteFile(folder.Path + u"broken.lnk", "not a shortcut"));
  EXPECT_EQ(rukShellGetLinkTarget(folder.Path + u"broken.lnk"), u"");
  // Link creation makes no folders, so a link in a missing folder fails.
  EXPECT_FALSE(rukShellCreateLink(folder.Path + u"missing folder\\x.lnk", target));
}

TEST(ShellFileOperations, CopyMoveRenameAndDeleteLists) {
  TOsTestFolder folder(u"shellop");
  std::u16string a = folder.Path + u"a.txt", b = folder.Path + u"b.txt", sub = folder.Path + u"sub\\";
  ASSERT_TRUE(TOsTestFolder::WriteFile(a, "A"));
  ASSERT_TRUE(TOsTestFolder::WriteFile(b, "B"));
  ASSERT_TRUE(rukForceDirectories(sub));
  // Both flags together keep any dialog or confirmation from blocking the test.
  uint32_t quiet = rsfSilent | rsfNoConfirmation;

  // Several sources go in one string separated by CRLF, and the destination is a folder; success
  // leaves the last error at 0.
  EXPECT_TRUE(rukShellFileOperation(a + u"\r\n" + b, sub, rsoCopy, quiet));
  EXPECT_EQ(rukShellLastError(), 0);
  EXPECT_EQ(TOsTestFolder::ReadFile(sub + u"a.txt"), "A");
  EXPECT_EQ(TOsTestFolder::ReadFile(sub + u"b.txt"), "B");
  // Rename takes the full new path, here in the same folder.
  EXPECT_TRUE(rukShellFileOperation(sub + u"a.txt", sub + u"renamed.txt", rsoRename, quiet));
  EXPECT_TRUE(rukFileExists(sub + u"renamed.txt"));
  EXPECT_TRUE(rukShellFileOperation(a, folder.Path + u"moved.txt", rsoMove, quiet));
  EXPECT_FALSE(rukFileExists(a));
  EXPECT_TRUE(rukFileExists(folder.Path + u"moved.txt"));

  // A missing source fails and leaves a nonzero last error for the caller to read.
  EXPECT_FALSE(rukShellFileOperation(folder.Path + u"missing.txt", sub, rsoCopy, quiet));
  EXPECT_NE(rukShellLastError(), 0);

  // Deletes the folder with its copied and renamed files, while b.txt beside it stays.
  EXPECT_TRUE(rukShellDelete(sub, quiet));
  EXPECT_FALSE(rukDirectoryExists(sub));
  EXPECT_TRUE(rukFileExists(b));
}

}  // namespace

namespace {

// Addresses reach the browser that Wine's winebrowser is configured with:
// here a script that records what it was given.
class ShellAddresses : public ::testing::Test {
 protected:
  // Writes a shell script that appends its first argument to the log, makes it executable, then
  // saves the current Browsers value before replacing it with the script's Unix path.
  void SetUp() override {
    std::u16string script = folder_.Path + u"browser.sh";
    // The log's Unix path is quoted so spaces or quotes in the folder path reach the script
    // intact.
    ASSERT_TRUE(TOsTestFolder::WriteFile(script, "#!/bin/sh\necho \"$1\" >> " + ShellQuote(UnixPath(Log())) + "\n"));
    ASSERT_TRUE(RunUnixShell("chmod +x " + ShellQuote(UnixPath(script))));
    TRukRegKey key = rukRegOpenKeyForWrite(HKEY_CURRENT_USER, kBrowserKey, true);
    ASSERT_TRUE(key);
    // Read before the write below so TearDown can restore it.
    saved_ = rukRegReadString(key.Get(), u"Browsers");
    ASSERT_TRUE(rukRegWriteString(key.Get(), u"Browsers", rukFromUtf8(UnixPath(script))));
  }
  void TearDown() override {
    TRukRegKey key = rukRegOpenKeyForWrite(HKEY_CURRENT_USER, kBrowserKey, false);
    // An empty saved value is taken as no value, so the value is deleted instead of written back.
    if (saved_.empty())
      RegDeleteValueW(key.Get(), L"Browsers");
    else
      rukRegWriteString(key.Get(), u"Browsers", saved_);
  }
  std::u16string Log() const { return folder_.Path + u"opened.log"; }
  // Polls until the log holds at least `lines` newlines and returns the last content read, so a
  // timeout still shows what did arrive.
  std::string WaitForLog(size_t lines) {
    std::string log;
    WaitFor([&] {
      log = TOsTestFolder::ReadFile(Log());
      return static_cast<size_t>(std::count(log.begin(), log.end(), '\n')) >= lines;
    });
    return log;
  }

  static constexpr char16_t kBrowserKey[] = u"Software\\Wine\\WineBrowser";
  TOsTestFolder folder_{u"browser"};
  std::u16string saved_;
};

TEST_F(ShellAddresses, OpenURLAddsTheWebSchemeOnlyWhereNeeded) {
  EXPECT_FALSE(rukShellOpenURL(u""));
  EXPECT_TRUE(rukShellOpenURL(u"example.invalid/page"));
  EXPECT_EQ(WaitForLog(1), "http://example.invalid/page\n");
  // An existing scheme is kept and only the space is encoded as %20; the log accumulates, so the
  // second wait expects both lines.
  EXPECT_TRUE(rukShellOpenURL(u"https://example.invalid/a b?x=1&y=2"));
  EXPECT_EQ(WaitForLog(2), "http://example.invalid/page\nhttps://example.invalid/a%20b?x=1&y=2\n");
}

}  // namespace
