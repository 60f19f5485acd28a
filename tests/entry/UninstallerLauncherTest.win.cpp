#include <gtest/gtest.h>

#include <windows.h>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/UninstallerLauncher.h"
#include "tests/os/OsTestFolder.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WaitFor.h"

namespace {
// The helper-program stand-in logs its command line: it plays the deployed
// uninstaller here.
std::u16string StandinProgram() { return TestBinaryPath("product-standins/files/Elevator.exe"); }

std::string WaitForLog(const std::u16string& log) {
  std::string text;
  WaitFor([&] { return !(text = TOsTestFolder::ReadFile(log)).empty(); });
  return text;
}

std::u16string PendingDeletions() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Control\\Session Manager", 0, KEY_READ, &key))
    return {};
  std::u16string value(65536, u'\0');
  DWORD size = static_cast<DWORD>(value.size() * 2);
  LONG result = RegQueryValueExW(key, L"PendingFileRenameOperations", nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(value.data()), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return {};
  value.resize(size / 2);
  return value;
}

class UninstallerLauncher : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(rukFileExists(StandinProgram())) << "build the product_standins target";
    installFolder = folder.Path + u"Vexal\\";
    program = installFolder + u"Uninstall.exe";
    ASSERT_TRUE(rukForceDirectories(installFolder));
    ASSERT_TRUE(rukCopyFile(StandinProgram(), program));
    ASSERT_TRUE(TOsTestFolder::WriteFile(installFolder + u"Uninstall.dat", "installed files"));
    tempFolder = folder.Path + u"Temp\\";
    ASSERT_TRUE(rukForceDirectories(tempFolder));
    log = folder.Path + u"standins.log";
    SetEnvironmentVariableW(L"VEXAL_STANDIN_LOG", rukW(log));
    previousDir = rukGetCurrentDir();
  }
  void TearDown() override {
    rukSetCurrentDir(previousDir);
    SetEnvironmentVariableW(L"VEXAL_STANDIN_LOG", nullptr);
  }

  TOsTestFolder folder{u"launcher"};
  std::u16string installFolder, program, tempFolder, log, previousDir;
};
}  // namespace

TEST_F(UninstallerLauncher, StartsACopyFromANewFolderOfItsOwn) {
  std::u16string parameters = u"/PATH=\"" + installFolder + u"\" /AUTO";
  std::u16string copy = TInstallerUninstallLauncher::Launch(program, tempFolder, parameters);

  std::u16string copyFolder = rukExtractFilePath(copy);
  EXPECT_TRUE(rukStartsText(tempFolder, copyFolder));
  EXPECT_NE(copyFolder, tempFolder);
  EXPECT_EQ(rukExtractFileName(copy), u"Uninstall.exe");
  EXPECT_EQ(TOsTestFolder::ReadFile(copyFolder + u"Uninstall.dat"), "installed files");
  EXPECT_TRUE(rukSameText(rukIncludeTrailingPathDelimiter(rukGetCurrentDir()), copyFolder));
  EXPECT_EQ(WaitForLog(log), "Elevator.exe: " + rukToUtf8(parameters) + "\r\n");

  std::u16string pending = PendingDeletions();
  EXPECT_NE(pending.find(copy), std::u16string::npos);
  EXPECT_NE(pending.find(copyFolder + u"Uninstall.dat"), std::u16string::npos);

  // Another start never reuses a folder.
  std::u16string second = TInstallerUninstallLauncher::Launch(program, tempFolder, u"/AUTO");
  EXPECT_NE(rukExtractFilePath(second), copyFolder);
}

TEST_F(UninstallerLauncher, MissingDataFileFailsNamingBothPathsAndLeavesNothing) {
  ASSERT_TRUE(rukDeleteFile(installFolder + u"Uninstall.dat"));
  try {
    TInstallerUninstallLauncher::Launch(program, tempFolder, u"");
    FAIL() << "launched without its data file";
  } catch (const ERukOSError& error) {
    std::u16string expected = installFolder + u"Uninstall.dat -> " + tempFolder;
    EXPECT_NE(error.Message().find(expected), std::u16string::npos) << rukToUtf8(error.Message());
  }
  TRukFindFileInfo info;
  EXPECT_FALSE(rukFindFirst(tempFolder, u"", u"*", rfkAll, info));
  EXPECT_TRUE(TOsTestFolder::ReadFile(log).empty());
}
