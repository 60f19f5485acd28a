// The real setup.exe built from the demo product, run silently into a
// destination and checked from outside: the files, the uninstaller and its
// data, the registry entry, the message boxes and the exit code.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/package/SetupPackageReader.h"
#include "tests/os/OsTestFolder.h"
#include "tests/support/SetupProcess.h"
#include "tests/support/TestPaths.h"

namespace {
// The uninstall entry setup writes under HKEY_LOCAL_MACHINE; it is deleted before and after each
// test so that no entry from an earlier run can satisfy the checks.
constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vexal";

// The demo's components for an English run, as the destination should hold them.
const char16_t* const kInstalledFiles[] = {
    u"Vexal.exe",           u"Elevator.exe",           u"System\\vexal_menu32.dll",
    u"System\\vexal_menu64.dll", u"Docs\\License.txt", u"Docs\\ReadMe.txt",
    u"Playlists\\Welcome.m3u8", u"Plugins\\Visualizations\\Bars.dat", u"Presets\\Equalizer.xml",
    u"Skins\\Classic\\Skin.ini", u"Skins\\Night\\Skin.ini", u"Sounds\\Startup.wav"};

// Reads a REG_SZ value of that entry into a 1024-character buffer, `size` being given in bytes;
// any failure, such as a missing key or value, yields an empty string, which then fails the
// comparison.
std::u16string RegistryText(const wchar_t* value) {
  wchar_t text[1024] = {};
  DWORD size = sizeof(text);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kUninstallKey, value, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
    return {};
  return rukFromW(text);
}

// Extracts "Uninstall.ini" from the package data file into memory; if the extract fails, `ini`
// stays empty and the Count check below reads its default of 0.
void ReadUninstallIni(const std::u16string& dataFile, TRukIniFile& ini) {
  TSetupPackageReader package(dataFile);
  std::unique_ptr<TRukMemoryStream> stream;
  if (package.Extract(u"Uninstall.ini", stream)) ini.LoadFromStream(*stream);
}

class SilentInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    program = folder.Path + u"setup.exe";
    // Each test runs its own copy of the built setup.exe from a fresh folder.
    ASSERT_TRUE(rukCopyFile(TestBinaryPath("setup/setup.exe"), program)) << "build the setup target";
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kUninstallKey);
  }
  void TearDown() override { RegDeleteTreeW(HKEY_LOCAL_MACHINE, kUninstallKey); }

  TOsTestFolder folder{u"e2e"};
  std::u16string program;
};
}  // namespace

TEST_F(SilentInstall, InstallsFilesUninstallerAndRegistryEntry) {
  std::u16string destination = folder.Path + u"Demo Dest\\";
  TSetupRun run = RunSetup(program, u"/AUTO=\"" + destination + u"\" /SILENT");
  EXPECT_TRUE(run.boxes.empty()) << rukToUtf8(run.boxes.empty() ? u"" : run.boxes[0].text);
  EXPECT_EQ(run.exitCode, 0u);

  for (const char16_t* name : kInstalledFiles) EXPECT_TRUE(rukFileExists(destination + name)) << rukToUtf8(name);
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"Docs\\ReadMe.txt"),
            TOsTestFolder::ReadFile(TestSourcePath("product/files/Docs/ReadMe_EN.txt")));
  // Only the size of the deployed uninstaller is compared with setup.exe, not its bytes.
  EXPECT_EQ(rukFileSize(destination + u"Uninstall.exe"), rukFileSize(program));

  TRukIniFile ini;
  ReadUninstallIni(destination + u"Uninstall.dat", ini);
  // With the 12 listed files, Count must be 14: keys "0" to "11" are the files in this order, then
  // "12" is Uninstall.dat and "13" is Uninstall.exe.
  constexpr int kFiles = sizeof(kInstalledFiles) / sizeof(kInstalledFiles[0]);
  ASSERT_EQ(ini.ReadInteger(u"Uninstall", u"Count", 0), kFiles + 2);
  for (int i = 0; i < kFiles; ++i)
    EXPECT_EQ(ini.ReadString(u"Uninstall", rukIntToStr(i), u""), kInstalledFiles[i]) << i;
  EXPECT_EQ(ini.ReadString(u"Uninstall", rukIntToStr(kFiles), u""), u"Uninstall.dat");
  EXPECT_EQ(ini.ReadString(u"Uninstall", rukIntToStr(kFiles + 1), u""), u"Uninstall.exe");

  EXPECT_EQ(RegistryText(L"DisplayName"), u"Vexal");
  EXPECT_EQ(RegistryText(L"DisplayIcon"), destination + u"Uninstall.exe");
  EXPECT_EQ(RegistryText(L"InstallPath"), destination);
}

// A destination below a file cannot be created: one error box, exit code 1.
TEST_F(SilentInstall, UncreatableDestinationShowsOneBoxAndFails) {
  // A plain file named Blocker, so the destination folder below it cannot be created.
  ASSERT_TRUE(TOsTestFolder::WriteFile(folder.Path + u"Blocker"));
  TSetupRun run = RunSetup(program, u"/AUTO=\"" + folder.Path + u"Blocker\\Dest\\\" /SILENT");
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].caption, u"Setup");
  EXPECT_EQ(run.exitCode, 1u);
  // The run fails before it deploys the uninstaller.
  EXPECT_FALSE(rukFileExists(folder.Path + u"Blocker\\Dest\\Uninstall.exe"));
}
