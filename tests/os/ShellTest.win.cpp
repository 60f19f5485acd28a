#include <gtest/gtest.h>

#include <shlobj.h>

#include "Ruk/Base/Win/Common.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Shell.h"
#include "OsTestFolder.h"
#include "UnixSide.h"

namespace {

bool WaitForFile(const std::u16string& fileName) {
  for (int i = 0; i < 200 && !rukFileExists(fileName); ++i) Sleep(50);
  return rukFileExists(fileName);
}

TEST(Shell, ExecuteStartsAProgramWithItsParameters) {
  EXPECT_FALSE(rukShellExecute(u""));
  TOsTestFolder folder(u"shell folder");
  std::u16string marker = folder.Path + u"started.txt";
  EXPECT_TRUE(rukShellExecute(rukShellGetSystemPath() + u"cmd.exe", u"/c echo started> \"" + marker + u"\""));
  EXPECT_TRUE(WaitForFile(marker));
  EXPECT_FALSE(rukShellExecute(folder.Path + u"missing.exe"));
}

TEST(Shell, SpecialAndSystemFolders) {
  std::u16string system = rukShellGetSystemPath();
  EXPECT_EQ(system.back(), u'\\');
  EXPECT_TRUE(rukFileExists(system + u"kernel32.dll"));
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

TEST(ShellLinks, CreatedLinksReadBackAndPassAnIndependentReader) {
  TOsTestFolder folder(u"links ü");
  std::u16string target = folder.Path + u"Program Folder\\Vexal Player.exe";
  std::u16string link = folder.Path + u"Vexal.lnk";
  EXPECT_FALSE(rukShellCreateLink(link, target));  // no target yet
  EXPECT_FALSE(rukFileExists(link));
  ASSERT_TRUE(TOsTestFolder::WriteFile(target, "MZ"));
  ASSERT_TRUE(rukShellCreateLink(link, target));
  ASSERT_TRUE(rukFileExists(link));
  EXPECT_EQ(rukShellGetLinkTarget(link), target);

  std::string report;
  ASSERT_TRUE(RunUnixShell("lnkinfo " + ShellQuote(UnixPath(link)), &report)) << report;
  EXPECT_NE(report.find(rukToUtf8(target)), std::string::npos) << report;

  EXPECT_EQ(rukShellGetLinkTarget(folder.Path + u"missing.lnk"), u"");
  ASSERT_TRUE(TOsTestFolder::WriteFile(folder.Path + u"broken.lnk", "not a shortcut"));
  EXPECT_EQ(rukShellGetLinkTarget(folder.Path + u"broken.lnk"), u"");
  EXPECT_FALSE(rukShellCreateLink(folder.Path + u"missing folder\\x.lnk", target));
}

TEST(ShellFileOperations, CopyMoveRenameAndDeleteLists) {
  TOsTestFolder folder(u"shellop");
  std::u16string a = folder.Path + u"a.txt", b = folder.Path + u"b.txt", sub = folder.Path + u"sub\\";
  ASSERT_TRUE(TOsTestFolder::WriteFile(a, "A"));
  ASSERT_TRUE(TOsTestFolder::WriteFile(b, "B"));
  ASSERT_TRUE(rukForceDirectories(sub));
  uint32_t quiet = rsfSilent | rsfNoConfirmation;

  EXPECT_TRUE(rukShellFileOperation(a + u"\r\n" + b, sub, rsoCopy, quiet));
  EXPECT_EQ(rukShellLastError(), 0);
  EXPECT_EQ(TOsTestFolder::ReadFile(sub + u"a.txt"), "A");
  EXPECT_EQ(TOsTestFolder::ReadFile(sub + u"b.txt"), "B");
  EXPECT_TRUE(rukShellFileOperation(sub + u"a.txt", sub + u"renamed.txt", rsoRename, quiet));
  EXPECT_TRUE(rukFileExists(sub + u"renamed.txt"));
  EXPECT_TRUE(rukShellFileOperation(a, folder.Path + u"moved.txt", rsoMove, quiet));
  EXPECT_FALSE(rukFileExists(a));
  EXPECT_TRUE(rukFileExists(folder.Path + u"moved.txt"));

  EXPECT_FALSE(rukShellFileOperation(folder.Path + u"missing.txt", sub, rsoCopy, quiet));
  EXPECT_NE(rukShellLastError(), 0);

  EXPECT_TRUE(rukShellDelete(sub, quiet));
  EXPECT_FALSE(rukDirectoryExists(sub));
  EXPECT_TRUE(rukFileExists(b));
}

}  // namespace
