// The removal steps shared by the uninstall run and the preparation of an
// install: shell-menu libraries, registrations, shortcuts, helper program.
#include <gtest/gtest.h>

#include <shlobj.h>

#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Registry.h"
#include "Ruk/Base/Win/Shell.h"
#include "setup/core/ApplicationRepository.h"
#include "setup/product/tasks/InstallerUpdateTaskRemoveFromRegistry.h"
#include "setup/product/tasks/InstallerUpdateTaskRemoveShellMenu.h"
#include "setup/product/tasks/InstallerUpdateTaskRemoveShortcuts.h"
#include "setup/product/tasks/InstallerUpdateTaskRemoveUninstallInfo.h"
#include "tests/product/UninstallFixture.h"

namespace {
// Fixture for the update tasks. Both uninstall-info names are unregistered before and after each
// test, so a registration left behind by one test cannot decide the next.
class UpdateTasks : public UninstallTest {
 protected:
  void SetUp() override {
    UninstallTest::SetUp();
    ClearRegistrations();
  }
  void TearDown() override {
    ClearRegistrations();
    UninstallTest::TearDown();
  }
  static void ClearRegistrations() {
    TInstallerApplicationRepository::Unregister(u"Vexal");
    TInstallerApplicationRepository::Unregister(u"Vexal3");
  }
  static bool Registered(const std::u16string& name) {
    // Looks for the key under HKEY_LOCAL_MACHINE that the repository uses for this name, opening
    // it read-only.
    return static_cast<bool>(rukRegOpenKeyReadOnly(HKEY_LOCAL_MACHINE, TInstallerApplicationRepository::KeyPath(name)));
  }
  // Runs the task with a deletion list and shows that it stays as it was.
  void Execute(TInstallerUpdateTask&& task) {
    // The deletion list starts with one entry and must come back as exactly that text, so a task
    // that adds or drops entries fails here.
    TRukStringList deletions{u"kept.txt"};
    task.Execute(deletions);
    EXPECT_EQ(deletions.Text(), u"kept.txt\r\n");
  }
};

// Only vexal_menu64.dll records DllUnregisterServer, yet both libraries are deleted. A second run,
// with neither file present, adds no log line.
TEST_F(UpdateTasks, ShellMenuCallsTheLoadableLibraryAndDeletesBoth) {
  MakeRun(UninstallIni({}));
  PlaceStandin("files/System/vexal_menu32.dll", u"System\\vexal_menu32.dll");
  PlaceStandin("files/System/vexal_menu64.dll", u"System\\vexal_menu64.dll");
  Execute(TInstallerUpdateTaskRemoveShellMenu());
  EXPECT_EQ(StandinLog(), "vexal_menu64.dll: DllUnregisterServer\r\n");
  EXPECT_FALSE(FileThere(u"System\\vexal_menu32.dll"));
  EXPECT_FALSE(FileThere(u"System\\vexal_menu64.dll"));
  // Nothing there any more: nothing happens.
  Execute(TInstallerUpdateTaskRemoveShellMenu());
  EXPECT_EQ(StandinLog(), "vexal_menu64.dll: DllUnregisterServer\r\n");
}

TEST_F(UpdateTasks, UninstallInfoGoesOnlyForRegistrationsInTheDestination) {
  MakeRun(UninstallIni({}));
  std::u16string elsewhere = folder.Path + u"Elsewhere\\";
  ASSERT_TRUE(rukForceDirectories(elsewhere));
  // Spelled in other letter case than the destination.
  TInstallerApplicationRepository::Register(u"Vexal", rukUpperCase(destination) + u"Uninstall.exe", u"5.30", u"", u"");
  TInstallerApplicationRepository::Register(u"Vexal3", elsewhere + u"Uninstall.exe", u"3.90", u"", u"");
  ASSERT_TRUE(Registered(u"Vexal"));
  Execute(TInstallerUpdateTaskRemoveUninstallInfo());
  EXPECT_FALSE(Registered(u"Vexal"));
  EXPECT_TRUE(Registered(u"Vexal3"));

  // The other way round: the older registration points into the destination.
  TInstallerApplicationRepository::Register(u"Vexal", elsewhere + u"Uninstall.exe", u"5.30", u"", u"");
  TInstallerApplicationRepository::Register(u"Vexal3", destination + u"Uninstall.exe", u"3.90", u"", u"");
  Execute(TInstallerUpdateTaskRemoveUninstallInfo());
  EXPECT_TRUE(Registered(u"Vexal"));
  EXPECT_FALSE(Registered(u"Vexal3"));
}

TEST_F(UpdateTasks, RegistryTaskRunsTheHelperThenRemovesTheEntryFromBothViews) {
  // The 32-bit view's copy of the uninstall entry, which the task must remove as well. The Sub key
  // with a value gives it a child, so deleting it needs more than removing an empty key.
  const std::u16string key32 = u"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vexal";
  auto registerBoth = [&] {
    TInstallerApplicationRepository::Register(u"Vexal", destination + u"Uninstall.exe", u"5.40", u"", u"");
    TRukRegKey old = rukRegOpenKeyForWrite(HKEY_LOCAL_MACHINE, key32 + u"\\Sub", true);
    ASSERT_TRUE(old);
    rukRegWriteString(old.Get(), u"Value", u"x");
  };
  auto registered32 = [&] { return static_cast<bool>(rukRegOpenKeyReadOnly(HKEY_LOCAL_MACHINE, key32)); };
  MakeRun(UninstallIni({}));
  // The task runs this program with /REG=U before it removes the entries, as the single log line
  // shows.
  PlaceStandin("files/Elevator.exe", u"Elevator.exe");
  registerBoth();
  Execute(TInstallerUpdateTaskRemoveFromRegistry());
  EXPECT_EQ(StandinLog(), "Elevator.exe: /REG=U\r\n");
  EXPECT_FALSE(Registered(u"Vexal"));
  EXPECT_FALSE(registered32());

  // Without the helper program the entries still go.
  ASSERT_TRUE(rukDeleteFile(destination + u"Elevator.exe"));
  registerBoth();
  Execute(TInstallerUpdateTaskRemoveFromRegistry());
  // The log is unchanged because nothing ran once the file was gone, yet both entries still go.
  EXPECT_EQ(StandinLog(), "Elevator.exe: /REG=U\r\n");
  EXPECT_FALSE(Registered(u"Vexal"));
  EXPECT_FALSE(registered32());

  // An entry of a copy installed in another folder stays; one whose folder is
  // gone goes.
  std::u16string elsewhere = folder.Path + u"Elsewhere\\";
  ASSERT_TRUE(rukForceDirectories(elsewhere));
  // An entry that points into another existing folder is kept. Once that folder is removed, the
  // same entry goes.
  TInstallerApplicationRepository::Register(u"Vexal", elsewhere + u"Uninstall.exe", u"5.40", u"", u"");
  Execute(TInstallerUpdateTaskRemoveFromRegistry());
  EXPECT_TRUE(Registered(u"Vexal"));
  ASSERT_TRUE(rukRemoveDirectory(elsewhere));
  Execute(TInstallerUpdateTaskRemoveFromRegistry());
  EXPECT_FALSE(Registered(u"Vexal"));
}

TEST_F(UpdateTasks, ShortcutsOfTheThirdVersionGoOnlyBelowVersion4000) {
  const int desktops[] = {CSIDL_DESKTOP, CSIDL_COMMON_DESKTOPDIRECTORY};
  const int menus[] = {CSIDL_STARTMENU, CSIDL_COMMON_PROGRAMS, CSIDL_COMMON_STARTMENU};
  auto plant = [&](const std::u16string& name) {
    for (int id : desktops) ASSERT_TRUE(TOsTestFolder::WriteFile(rukShellGetFolderPath(id) + name + u".lnk"));
    // A start-menu entry is a folder named after the product holding a .lnk of the same name;
    // count checks for the folder, not the file.
    for (int id : menus) ASSERT_TRUE(TOsTestFolder::WriteFile(rukShellGetFolderPath(id) + name + u"\\" + name + u".lnk"));
  };
  auto count = [&](const std::u16string& name) {
    int found = 0;
    for (int id : desktops) found += rukFileExists(rukShellGetFolderPath(id) + name + u".lnk");
    for (int id : menus) found += rukDirectoryExists(rukShellGetFolderPath(id) + name);
    return found;
  };
  struct {
    int version;
    int vexal3Left;
  } const cases[] = {{3999, 0}, {4000, 5}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    // Set before MakeRun, so the run's product information reports this version.
    installedVersion = c.version;
    MakeRun(UninstallIni({}));
    for (const char16_t* name : {u"Vexal", u"Vexal3", u"Other"}) plant(name);
    Execute(TInstallerUpdateTaskRemoveShortcuts());
    EXPECT_EQ(count(u"Vexal"), 0);
    EXPECT_EQ(count(u"Vexal3"), c.vexal3Left);
    EXPECT_EQ(count(u"Other"), 5);
    // The task leaves Other alone, so it is removed by hand before the next case plants it again.
    for (int id : desktops) rukDeleteFile(rukShellGetFolderPath(id) + u"Other.lnk");
    for (int id : menus) rukDeleteDirectory(rukShellGetFolderPath(id) + u"Other", true);
    installer.reset();
  }
}

// The uninstaller takes back only its own installation's shortcuts: those of
// another copy of the player, by the same names, stay; the preparation of an
// install takes them all.
TEST_F(UpdateTasks, UninstallLeavesTheShortcutsOfAnotherInstallation) {
  installedVersion = 5400;
  const std::u16string other = folder.Path + u"Other Vexal\\";
  ASSERT_TRUE(TOsTestFolder::WriteFile(other + u"Vexal.exe"));
  const std::u16string desktop = rukShellGetFolderPath(CSIDL_DESKTOP) + u"Vexal.lnk";
  const std::u16string commonDesktop = rukShellGetFolderPath(CSIDL_COMMON_DESKTOPDIRECTORY) + u"Vexal.lnk";
  const std::u16string sharedMenu = rukShellGetFolderPath(CSIDL_COMMON_PROGRAMS) + u"Vexal\\";
  const std::u16string ownMenu = rukShellGetFolderPath(CSIDL_STARTMENU) + u"Vexal\\";
  // The same layout goes through the uninstalling task and the preparing task. The two differ only
  // for the shortcuts that target the other copy.
  for (bool uninstalling : {true, false}) {
    SCOPED_TRACE(uninstalling ? "uninstall" : "prepare");
    MakeRun(UninstallIni({}));
    Write(u"Vexal.exe");
    Write(u"Docs\\ReadMe.txt");
    // The desktop and own-menu links target the destination. The common-desktop link and the
    // shared menu's Vexal.lnk target the other copy. Release notes.lnk in the shared menu targets
    // a destination file other than the program.
    ASSERT_TRUE(rukForceDirectories(sharedMenu) && rukForceDirectories(ownMenu));
    ASSERT_TRUE(rukShellCreateLink(desktop, destination + u"Vexal.exe"));
    ASSERT_TRUE(rukShellCreateLink(commonDesktop, other + u"Vexal.exe"));
    ASSERT_TRUE(rukShellCreateLink(sharedMenu + u"Vexal.lnk", other + u"Vexal.exe"));
    ASSERT_TRUE(rukShellCreateLink(sharedMenu + u"Release notes.lnk", destination + u"Docs\\ReadMe.txt"));
    ASSERT_TRUE(rukShellCreateLink(ownMenu + u"Vexal.lnk", destination + u"Vexal.exe"));

    Execute(TInstallerUpdateTaskRemoveShortcuts(uninstalling));
    EXPECT_FALSE(rukFileExists(desktop));
    // The own menu held only a shortcut into the destination, so the whole folder goes.
    EXPECT_FALSE(rukDirectoryExists(ownMenu));
    EXPECT_FALSE(rukFileExists(sharedMenu + u"Release notes.lnk"));
    // Uninstalling keeps the other copy's shortcuts, while preparing removes them as well.
    EXPECT_EQ(rukFileExists(commonDesktop), uninstalling);
    EXPECT_EQ(rukFileExists(sharedMenu + u"Vexal.lnk"), uninstalling);
    // Cleared by hand so the second pass starts like the first.
    rukDeleteFile(commonDesktop);
    rukDeleteDirectory(sharedMenu, true);
    installer.reset();
  }
}
}  // namespace
