// The uninstaller's hand-over to a copy of itself in the temporary folder,
// with the helper-program stand-in, which logs its command line, playing the
// deployed uninstaller. A hook of the test acts between writing a file of the
// copy and starting it, as another process of the user could.
#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include <functional>
#include <string>
#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Win/Common.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/TempProgram.h"
#include "setup/core/UninstallerLauncher.h"
#include "tests/os/OsTestFolder.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WaitFor.h"

namespace {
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

// The folder's access list as the system reads it back, in SDDL.
std::u16string DaclText(const std::u16string& folder) {
  DWORD size = 0;
  GetFileSecurityW(rukW(folder), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
  std::vector<BYTE> descriptor(size);
  if (size == 0 || !GetFileSecurityW(rukW(folder), DACL_SECURITY_INFORMATION, descriptor.data(), size, &size))
    return {};
  wchar_t* text = nullptr;
  if (!ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor.data(), SDDL_REVISION_1,
                                                            DACL_SECURITY_INFORMATION, &text, nullptr))
    return {};
  std::u16string sddl = rukFromW(text);
  LocalFree(text);
  return sddl;
}

bool IsEmptyFolder(const std::u16string& folder) {
  TRukFindFileInfo info;
  return !rukFindFirst(folder, u"", u"*", rfkAll, info);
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
    TInstallerTempProgram::AfterWrite = [this](const std::u16string& file) {
      written.push_back(file);
      if (tamper) tamper(file);
    };
  }
  void TearDown() override {
    TInstallerTempProgram::AfterWrite = nullptr;
    SetEnvironmentVariableW(L"VEXAL_STANDIN_LOG", nullptr);
  }

  TOsTestFolder folder{u"launcher"};
  std::u16string installFolder, program, tempFolder, log;
  std::vector<std::u16string> written;
  std::function<void(const std::u16string&)> tamper;
};
}  // namespace

// The deployment tool's case: the copy runs from a new folder that only
// administrators and SYSTEM may change, the launcher waits for it, and the
// folder goes with it. Wine 8 keeps no access list of a file or folder (it
// makes one up from the Unix mode bits), so there only Windows reads back
// the list that was given.
TEST_F(UninstallerLauncher, UnattendedCopyRunsFromAPrivateFolderAndIsWaitedFor) {
  std::u16string dacl;
  tamper = [&](const std::u16string& file) {
    if (dacl.empty()) dacl = DaclText(rukExtractFilePath(file));
  };
  const std::u16string parameters = u"/PATH=\"" + installFolder + u"\" /AUTO /SILENT";
  EXPECT_EQ(TInstallerUninstallLauncher::Launch(program, tempFolder, parameters, true), 0u);
  // Waited for: the copy has done its work when Launch returns.
  EXPECT_EQ(TOsTestFolder::ReadFile(log), "Elevator.exe: " + rukToUtf8(parameters) + "\r\n");

  ASSERT_EQ(written.size(), 2u);
  const std::u16string copyFolder = rukExtractFilePath(written[0]);
  EXPECT_TRUE(TInstallerUninstallLauncher::IsCopyFolder(tempFolder, copyFolder)) << rukToUtf8(copyFolder);
  EXPECT_EQ(written[0], copyFolder + u"Uninstall.exe");
  EXPECT_EQ(written[1], copyFolder + u"Uninstall.dat");
  if (!IsWine()) EXPECT_EQ(dacl, u"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)");
  EXPECT_TRUE(IsEmptyFolder(tempFolder));
}

// The interactive uninstall returns at once; the copy cannot delete its own
// folder, which goes at the next restart, and the next start takes a new one.
TEST_F(UninstallerLauncher, InteractiveCopyKeepsItsFolderUntilTheRestart) {
  const std::u16string parameters = u"/PATH=\"" + installFolder + u"\"";
  EXPECT_EQ(TInstallerUninstallLauncher::Launch(program, tempFolder, parameters, false), 0u);
  EXPECT_EQ(WaitForLog(log), "Elevator.exe: " + rukToUtf8(parameters) + "\r\n");
  ASSERT_EQ(written.size(), 2u);
  const std::u16string copyFolder = rukExtractFilePath(written[0]);
  EXPECT_EQ(TOsTestFolder::ReadFile(copyFolder + u"Uninstall.dat"), "installed files");
  const std::u16string pending = PendingDeletions();
  for (const std::u16string& path : {written[0], written[1], rukExcludeTrailingPathDelimiter(copyFolder)})
    EXPECT_NE(pending.find(path + u'\0'), std::u16string::npos) << rukToUtf8(path);

  TInstallerUninstallLauncher::Launch(program, tempFolder, u"/AUTO", false);
  ASSERT_EQ(written.size(), 4u);
  EXPECT_NE(rukExtractFilePath(written[2]), copyFolder);
}

// Another process of the user acts between the copy and its start: it
// replaces the program or its data file, or puts a library beside them.
// Nothing starts, the error names the file, and the folder goes.
TEST_F(UninstallerLauncher, FolderChangedBeforeTheStartStartsNothing) {
  const std::string planted = TOsTestFolder::ReadFile(TestBinaryPath("tests/markers/marker.dll"));
  struct Case {
    const char16_t* name;  // the file that the error names
    std::function<void(const std::u16string& written)> act;
  } cases[] = {
      {u"Uninstall.exe",
       [](const std::u16string& file) {
         if (file.ends_with(u".exe") && rukDeleteFile(file)) TOsTestFolder::WriteFile(file, "MZ planted");
       }},
      {u"Uninstall.dat",
       [](const std::u16string& file) {
         if (file.ends_with(u".dat")) TOsTestFolder::WriteFile(file, "other files");
       }},
      {u"version.dll",
       [&](const std::u16string& file) { TOsTestFolder::WriteFile(rukExtractFilePath(file) + u"version.dll", planted); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rukToUtf8(c.name));
    tamper = c.act;
    for (bool wait : {true, false}) {
      try {
        TInstallerUninstallLauncher::Launch(program, tempFolder, u"/AUTO /SILENT", wait);
        ADD_FAILURE() << "started";
      } catch (const ERukException& error) {
        EXPECT_NE(error.Message().find(std::u16string(u"\\") + c.name + u"\""), std::u16string::npos)
            << rukToUtf8(error.Message());
      }
      EXPECT_TRUE(IsEmptyFolder(tempFolder));
    }
  }
  EXPECT_TRUE(TOsTestFolder::ReadFile(log).empty());
}

// A copy that cannot be made or cannot start is an error, and nothing is
// left in the temporary folder.
TEST_F(UninstallerLauncher, FailedCopyOrStartLeavesNothing) {
  ASSERT_TRUE(rukDeleteFile(installFolder + u"Uninstall.dat"));
  try {
    TInstallerUninstallLauncher::Launch(program, tempFolder, u"", true);
    FAIL() << "launched without its data file";
  } catch (const ERukOSError& error) {
    std::u16string expected = installFolder + u"Uninstall.dat -> " + tempFolder;
    EXPECT_NE(error.Message().find(expected), std::u16string::npos) << rukToUtf8(error.Message());
  }
  EXPECT_TRUE(IsEmptyFolder(tempFolder));

  ASSERT_TRUE(TOsTestFolder::WriteFile(installFolder + u"Uninstall.dat", "installed files"));
  ASSERT_TRUE(TOsTestFolder::WriteFile(program, "not a program"));
  EXPECT_THROW(TInstallerUninstallLauncher::Launch(program, tempFolder, u"", false), ERukOSError);
  EXPECT_TRUE(IsEmptyFolder(tempFolder));
  EXPECT_TRUE(TOsTestFolder::ReadFile(log).empty());
}
