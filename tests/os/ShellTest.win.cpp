#include <gtest/gtest.h>

#include <shlobj.h>

#include "Ruk/Base/Win/Common.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Shell.h"
#include "OsTestFolder.h"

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
