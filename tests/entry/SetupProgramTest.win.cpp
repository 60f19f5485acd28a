// The real setup.exe, started as a child process from a folder of its own,
// observed from outside: its message box, its exit code and the DLLs it loads.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Common.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Handles.h"
#include "Ruk/Base/Win/SystemLibrary.h"
#include "tests/os/OsTestFolder.h"
#include "tests/support/SetupProcess.h"
#include "tests/support/TestPaths.h"

namespace {
// Non-KnownDLLs a planter would name a DLL after.
const char16_t* const kPlantedNames[] = {u"msftedit.dll", u"uxtheme.dll", u"version.dll", u"dwmapi.dll",
                                         u"msimg32.dll",  u"shcore.dll",  u"comctl32.dll", u"winmm.dll"};

std::u16string MarkerDll() { return TestBinaryPath("tests/markers/marker.dll"); }

class SetupProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    program = folder.Path + u"setup.exe";
    ASSERT_TRUE(rukCopyFile(TestBinaryPath("setup/setup.exe"), program)) << "build the setup target";
  }
  TOsTestFolder folder{u"setup"};
  std::u16string program;
};
}  // namespace

// A start that cannot go on shows exactly one error box captioned "Setup" and
// reports the failure in its exit code. The player's product class is found
// (the program has no other), so the run gets as far as refusing to update
// a new folder that holds no installation.
TEST_F(SetupProgram, StartupErrorIsOneBoxAndExitCodeOne) {
  TSetupRun run = RunSetup(program, u"/AUTO=\"" + folder.Path + u"New\\\" /UPDATE");
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].caption, u"Setup");
  EXPECT_EQ(run.boxes[0].text, u"Cannot install update on v0.00") << rukToUtf8(run.boxes[0].text);
  EXPECT_TRUE(run.boxes[0].errorIcon);
  EXPECT_EQ(run.exitCode, 1u);
}

TEST_F(SetupProgram, DllsPlantedBesideItAreNeverLoaded) {
  ASSERT_TRUE(rukFileExists(MarkerDll())) << "build the vexal_marker_dll target";
  for (const char16_t* name : kPlantedNames) ASSERT_TRUE(rukCopyFile(MarkerDll(), folder.Path + name));

  TSetupRun run = RunSetup(program, u"/AUTO=\"" + folder.Path + u"New\\\" /UPDATE");
  ASSERT_FALSE(run.boxes.empty());  // it ran as far as showing a window
  // A planted DLL whose code ran left its mark. (Wine may map its own
  // built-in DLL under a planted file's name; that runs none of the file.)
  for (const char16_t* name : kPlantedNames)
    EXPECT_FALSE(rukFileExists(folder.Path + name + u".loaded")) << rukToUtf8(name);

  // The markers do record a load: the check above can fail.
  ASSERT_TRUE(rukCopyFile(MarkerDll(), folder.Path + u"control.dll"));
  TRukModule control(LoadLibraryW(rukW(folder.Path + u"control.dll")));
  ASSERT_TRUE(control.Valid());
  EXPECT_TRUE(rukFileExists(folder.Path + u"control.dll.loaded"));
}

TEST(SystemLibrary, LoadsFromTheSystemFolderOnly) {
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  for (const char16_t* name : {u"version.dll", u"msftedit.dll", u"uxtheme.dll"}) {
    TRukModule module = rukLoadSystemLibrary(name);
    ASSERT_TRUE(module.Valid()) << rukToUtf8(name);
    EXPECT_TRUE(rukSameText(rukExtractFilePath(rukGetModuleFileName(module.Get())),
                            rukIncludeTrailingPathDelimiter(rukFromW(system))))
        << rukToUtf8(rukGetModuleFileName(module.Get()));
  }
  EXPECT_FALSE(rukLoadSystemLibrary(MarkerDll()).Valid());  // a path is refused
  EXPECT_FALSE(rukLoadSystemLibrary(u"").Valid());
}

namespace {
// The process's current folder and PATH point at `folder` for a while.
class TPlantedSearchScope {
 public:
  explicit TPlantedSearchScope(const std::u16string& folder) : dir_(rukGetCurrentDir()) {
    wchar_t path[32768] = {};
    GetEnvironmentVariableW(L"PATH", path, 32768);
    path_ = rukFromW(path);
    SetEnvironmentVariableW(L"PATH", rukW(folder + u";" + path_));
    rukSetCurrentDir(folder);
  }
  ~TPlantedSearchScope() {
    rukSetCurrentDir(dir_);
    SetEnvironmentVariableW(L"PATH", rukW(path_));
  }

 private:
  std::u16string dir_, path_;
};
}  // namespace

// The program's own library loads: a bare name comes from the system folder
// only; a library given by its path (the player's shell-menu library) finds
// its dependencies beside it, never in the current folder or on PATH.
TEST(LibraryLoad, LibrariesPlantedInTheCurrentFolderOrOnPathAreNeverLoaded) {
  const std::u16string importer = TestBinaryPath("tests/markers/importer.dll");
  ASSERT_TRUE(rukFileExists(importer)) << "build the vexal_importer_dll target";
  TOsTestFolder planted{u"planted"}, library{u"library"};
  for (const char16_t* name : {u"vexalplanted.dll", u"marker.dll"})
    ASSERT_TRUE(rukCopyFile(MarkerDll(), planted.Path + name));
  ASSERT_TRUE(rukCopyFile(importer, library.Path + u"importer.dll"));
  {
    TPlantedSearchScope search(planted.Path);
    EXPECT_FALSE(rukLoadLibrary(u"vexalplanted.dll"));
    EXPECT_FALSE(rukLoadLibrary(library.Path + u"importer.dll"));  // its dependency lies only where planted
    EXPECT_TRUE(rukLoadLibrary(u"version.dll"));
  }
  for (const char16_t* name : {u"vexalplanted.dll", u"marker.dll"})
    EXPECT_FALSE(rukFileExists(planted.Path + name + u".loaded")) << rukToUtf8(name);

  ASSERT_TRUE(rukCopyFile(MarkerDll(), library.Path + u"marker.dll"));
  TRukModule loaded = rukLoadLibrary(library.Path + u"importer.dll");
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(rukFileExists(library.Path + u"marker.dll.loaded"));
}
