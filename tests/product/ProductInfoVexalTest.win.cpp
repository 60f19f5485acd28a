// The player's product information over a real run object: what it reads
// from the destination's settings file, how that sets the run's options and
// integration defaults, where it finds an earlier installation, and the
// profile folders of each version.
#include <gtest/gtest.h>

#include <windows.h>

#include <typeinfo>

#include "Ruk/Base/Win/Common.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/UserAccounts.h"
#include "setup/core/ApplicationRepository.h"
#include "setup/core/actions/InstallerActionExtract.h"
#include "setup/product/ProfileHelper.h"
#include "setup/product/actions/InstallerActionAddonsInstall.h"
#include "setup/product/actions/InstallerActionCloseApplications.h"
#include "setup/product/actions/InstallerActionConfig.h"
#include "setup/product/actions/InstallerActionIntegrate.h"
#include "setup/product/actions/InstallerActionPrepare.h"
#include "setup/product/actions/InstallerActionShortcuts.h"
#include "setup/product/actions/InstallerActionUninstallFiles.h"
#include "setup/product/actions/InstallerActionUninstallIntegration.h"
#include "setup/product/actions/InstallerActionUpdateShellCache.h"
#include "tests/product/VexalRun.h"

namespace {

// Each case writes zero, one or both settings files into a fresh destination before Create and
// checks the results right after it. When both files exist, Vexal.ini wins: the second case
// expects 4500, not the 3800 of Vexal3.ini. With no file at all the version is 0 and neither
// option is set.
TEST(ProductInfoVexal, ReadsTheInstalledSettingsFile) {
  struct Case {
    const char* vexalIni;   // null: no file
    const char* vexal3Ini;  // null: no file
    int version;
    bool update, portable;
  };
  // Update holds exactly from 3500 through 5399, as the 3499 and 5400 rows show. Portable needs
  // both UserMode=0 and an updatable version: 4000 with UserMode=0 is portable, 5400 with
  // UserMode=0 is not, and a missing UserMode or UserMode=1 never is.
  const Case cases[] = {
      {nullptr, nullptr, 0, false, false},
      {"[System]\r\nVersion=4500\r\n", "[System]\r\nVersion=3800\r\n", 4500, true, false},
      {nullptr, "[System]\r\nVersion=3800\r\nUserMode=0\r\n", 3800, true, true},
      {"[System]\r\nVersion=3499\r\n", nullptr, 3499, false, false},
      {"[System]\r\nVersion=3500\r\n", nullptr, 3500, true, false},
      {"[System]\r\nVersion=5399\r\nUserMode=1\r\n", nullptr, 5399, true, false},
      {"[System]\r\nVersion=5400\r\nUserMode=0\r\n", nullptr, 5400, false, false},
      {"[System]\r\nVersion=4000\r\nUserMode=0\r\n", nullptr, 4000, true, true},
  };
  // The case index is streamed into every expectation so that a failure names its row.
  for (size_t i = 0; i < std::size(cases); ++i) {
    TVexalTestRun run;
    if (cases[i].vexalIni) TOsTestFolder::WriteFile(run.destination + u"Vexal.ini", cases[i].vexalIni);
    if (cases[i].vexal3Ini) TOsTestFolder::WriteFile(run.destination + u"Vexal3.ini", cases[i].vexal3Ini);
    TInstaller& installer = run.Create();
    const TInstallerProductInfo& info = installer.ProductInfo();
    EXPECT_EQ(info.GetInstalledVersion(), cases[i].version) << i;
    EXPECT_EQ(info.CanUpdate(), cases[i].update) << i;
    // The Update option is expected to equal CanUpdate in every row, so the two are checked side
    // by side.
    EXPECT_EQ(installer.HasOption(TInstallerOption::Update), cases[i].update) << i;
    EXPECT_EQ(installer.HasOption(TInstallerOption::Portable), cases[i].portable) << i;
  }
}

TEST(ProductInfoVexal, IntegrationChoicesFollowTheDestination) {
  TVexalTestRun run;
  TOsTestFolder::WriteFile(run.destination + u"Vexal.ini",
                           "[System]\r\nVersion=4500\r\n[Integration]\r\nShortcutDesktop=0\r\nAssociateWithFiles=1\r\n");
  TInstaller& installer = run.Create();
  // The [Integration] section of the destination's file reaches the run's settings byte for byte,
  // while a section absent from the file, such as Common, reads as empty text.
  EXPECT_EQ(installer.Settings().ReadSectionText(u"Integration"), u"ShortcutDesktop=0\r\nAssociateWithFiles=1\r\n");
  EXPECT_EQ(installer.Settings().ReadSectionText(u"Common"), u"");

  // Another destination without the file: the defaults go, and so does Update.
  installer.Settings().WriteBool(u"Integration", u"ShortcutStartMenu", true);
  // The new folder holds no Vexal.ini, so the integration choices are replaced by an empty
  // section. This also wipes ShortcutStartMenu, which was written just above and did not come from
  // any file. The installed version falls back to 0 and Update is cleared.
  installer.SetDestPath(run.folder.Path + u"Other\\");
  // The section is kept but emptied rather than removed, which matches CopyIniSection with an
  // empty source further down.
  EXPECT_TRUE(installer.Settings().SectionExists(u"Integration"));
  EXPECT_EQ(installer.Settings().ReadSectionText(u"Integration"), u"");
  EXPECT_EQ(installer.ProductInfo().GetInstalledVersion(), 0);
  EXPECT_FALSE(installer.HasOption(TInstallerOption::Update));
}

// Only the Integration section is copied. Its target keys B and C are dropped rather than merged
// with A, and the target's Other section is untouched, so the source's X=1 never arrives.
TEST(ProductInfoVexal, CopyIniSectionReplacesTheWholeSection) {
  TRukIniFile source, target;
  source.LoadFromString(u"[Integration]\r\nA=1\r\n[Other]\r\nX=1\r\n");
  target.LoadFromString(u"[Integration]\r\nB=2\r\nC=3\r\n[Other]\r\nY=2\r\n");
  CopyIniSection(source, target);
  EXPECT_EQ(target.ReadSectionText(u"Integration"), u"A=1\r\n");
  EXPECT_EQ(target.ReadSectionText(u"Other"), u"Y=2\r\n");
  // With a source that has no Integration section, the target still keeps the section but with no
  // keys.
  CopyIniSection(TRukIniFile(), target);
  EXPECT_TRUE(target.SectionExists(u"Integration"));
  EXPECT_EQ(target.ReadSectionText(u"Integration"), u"");
}

// The actions that the product information hands to the worker, in the order
// in which they run, as the player's setup has them: updates get neither
// integration nor shortcuts, portable installations no integration, and the
// shell cache is refreshed last on Windows 10 and later.
TEST(ProductInfoVexal, InstallRunListsTheBuiltActionsInRunOrder) {
  using TNames = std::vector<std::string>;
  // PopulateActions hands the callback one factory per action, in run order. The lambda builds
  // each action and records its runtime type name, so the list shows concrete classes rather than
  // factories.
  auto listed = [](const TInstaller& installer) {
    TNames names;
    installer.ProductInfo().PopulateActions([&](TInstallerActionClass create) {
      std::unique_ptr<TInstallerAction> action = create();
      // Dereferencing the pointer makes typeid report the most derived type whenever
      // TInstallerAction is polymorphic.
      names.push_back(typeid(*action).name());
    });
    return names;
  };
  const std::string close = typeid(TInstallerActionCloseApplications).name(),
                    prepare = typeid(TInstallerActionPrepare).name(),
                    addons = typeid(TInstallerActionAddonsInstall).name(),
                    extract = typeid(TInstallerActionExtract).name(), config = typeid(TInstallerActionConfig).name(),
                    integrate = typeid(TInstallerActionIntegrate).name(),
                    shortcuts = typeid(TInstallerActionShortcuts).name(),
                    shellCache = typeid(TInstallerActionUpdateShellCache).name();
  // The shell cache step is appended only on Windows 10 or later, so every expected list holds on
  // either kind of system.
  auto withShellCache = [&](TNames names) {
    if (IsWin10OrLater()) names.push_back(shellCache);
    return names;
  };
  {
    TVexalTestRun install;
    EXPECT_EQ(listed(install.Create()),
              withShellCache({close, prepare, extract, config, integrate, shortcuts}));
  }
  {
    TVexalTestRun offered;  // the add-ons are offered to a Russian user in the wizard
    EXPECT_EQ(listed(offered.CreateInteractive(u"Russian.lng")),
              withShellCache({close, prepare, addons, extract, config, integrate, shortcuts}));
  }
  {
    TVexalTestRun update;
    // Version 4500 lies in the updatable range, so Update must be set. The ASSERT stops the block
    // before the list check if it is not.
    update.WriteInstalledSettings(4500);
    TInstaller& installer = update.Create();
    ASSERT_TRUE(installer.HasOption(TInstallerOption::Update));
    EXPECT_EQ(listed(installer), withShellCache({close, prepare, extract, config}));
  }
  {
    TVexalTestRun portable;
    // The /PORTABLE switch keeps the shortcuts but drops integration.
    TInstaller& installer = portable.Create(u"/PORTABLE");
    ASSERT_TRUE(installer.HasOption(TInstallerOption::Portable));
    EXPECT_EQ(listed(installer), withShellCache({close, prepare, extract, config, shortcuts}));
  }
  {
    // An Uninstall.ini makes the run an uninstall. Its expected list is not passed through
    // withShellCache, so no shell cache step is expected on any system.
    TVexalTestRun uninstall({}, {{u"Uninstall.ini", "[Files]\r\nCount=0\r\n"}});
    TInstaller& installer = uninstall.Create();
    ASSERT_EQ(installer.Mode(), TInstallerMode::Uninstall);
    EXPECT_EQ(listed(installer), (TNames{close, typeid(TInstallerActionUninstallIntegration).name(),
                                         typeid(TInstallerActionUninstallFiles).name()}));
  }
}

// Cleanup runs in both SetUp and TearDown, so registry entries under the probe's names left over
// from an earlier run cannot change what a test finds.
class FindInstallation : public ::testing::Test {
 protected:
  void SetUp() override { Cleanup(); }
  void TearDown() override { Cleanup(); }
  void Cleanup() {
    TInstallerApplicationRepository::Unregister(probe.Name);
    TInstallerApplicationRepository::Unregister(probe.OldName);
  }
  // Names of this test's own, so that installations of other tests stay unseen.
  TVexalInstallationProbe probe{u"VexalFindTest", u"VexalFindTest3", u"TVexalFindTestForm"};
  TOsTestFolder folder{u"find"};
};

// A failed search must also clear the out parameter, which is why it starts as "stale".
TEST_F(FindInstallation, NothingFoundLeavesTheFolderEmpty) {
  std::u16string found = u"stale";
  EXPECT_FALSE(TProductInfoVexal::FindInstallation(found, probe));
  EXPECT_EQ(found, u"");
}

// With only the old name registered, the result is the folder of its uninstaller, ending in a
// backslash. Once the new name is registered too it takes precedence, although the old entry is
// still present.
TEST_F(FindInstallation, RegistryEntriesNewNameFirst) {
  rukForceDirectories(folder.Path + u"Old\\");
  rukForceDirectories(folder.Path + u"New\\");
  TInstallerApplicationRepository::Register(probe.OldName, folder.Path + u"Old\\Uninstall.exe", u"3", u"", u"");
  std::u16string found;
  ASSERT_TRUE(TProductInfoVexal::FindInstallation(found, probe));
  EXPECT_EQ(found, folder.Path + u"Old\\");
  TInstallerApplicationRepository::Register(probe.Name, folder.Path + u"New\\Uninstall.exe", u"5", u"", u"");
  ASSERT_TRUE(TProductInfoVexal::FindInstallation(found, probe));
  EXPECT_EQ(found, folder.Path + u"New\\");
}

// A window of the probe's class counts as a running player. The window belongs to this process
// through GetModuleHandleW(nullptr), so the folder found is that of the test executable.
TEST_F(FindInstallation, RunningPlayerGivesTheFolderOfItsProgram) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TVexalFindTestForm";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowW(L"TVexalFindTestForm", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                              windowClass.hInstance, nullptr);
  ASSERT_TRUE(window);
  std::u16string found;
  EXPECT_TRUE(TProductInfoVexal::FindInstallation(found, probe));
  // The result is already captured, so the window can be destroyed before the comparison without
  // affecting it.
  DestroyWindow(window);
  EXPECT_EQ(found, rukGetModulePath());
}

TEST(ProfileHelper, FolderByAccountAndVersion) {
  TVexalTestRun run;
  TInstaller& installer = run.Create();
  TRukUserAccountInfo account(u"someone", u"", u"C:\\Users\\someone", u"C:\\Users\\someone\\AppData\\Roaming");
  const std::u16string appData = u"C:\\Users\\someone\\AppData\\Roaming\\";
  EXPECT_EQ(TInstallerProfileHelper::GetProfilePath(&account, 3999), appData + u"Vexal3\\");
  EXPECT_EQ(TInstallerProfileHelper::GetProfilePath(&account, 4000), appData + kTestProductName + u"\\");
  EXPECT_EQ(TInstallerProfileHelper::GetProfilePath(nullptr, 3000), run.destination + u"Profile\\");
  // Nothing installed: the installed version's folder is the oldest kind.
  EXPECT_EQ(TInstallerProfileHelper::GetInstalledProfilePath(&account), appData + u"Vexal3\\");
  EXPECT_EQ(TInstallerProfileHelper::GetTargetProfilePath(&account), appData + kTestProductName + u"\\");
  run.WriteInstalledSettings(4500);
  // Moving the destination away and back makes the installer read the settings just written, so
  // the installed profile turns into the newer kind.
  installer.SetDestPath(run.folder.Path);
  installer.SetDestPath(run.destination);
  EXPECT_EQ(TInstallerProfileHelper::GetInstalledProfilePath(&account), appData + kTestProductName + u"\\");
}

}  // namespace
