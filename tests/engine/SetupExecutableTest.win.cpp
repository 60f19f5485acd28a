// The built setup.exe carries the demo product: its SETUP and PRODUCT
// resources open, and a copy named like the uninstaller takes its product
// package from the data file beside it.
#include <gtest/gtest.h>
#include <windows.h>

#include "EngineFixture.h"
#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Handles.h"
#include "setup/core/Installer.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/core/package/SetupPackageBuilder.h"
#include "tests/support/TestPaths.h"

namespace {

// Locates the built setup.exe and gives each test an empty temporary folder, removed again in
// TearDown.
class SetupExecutable : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = TestBinaryPath("setup/setup.exe");
    ASSERT_TRUE(rukFileExists(program_)) << "build the setup target first";
    folder_ = rukGetTempPath() + u"SetupExecutableTest\\";
    // Deleting first clears anything a previous run left behind before the folder is made anew.
    rukDeleteDirectory(folder_);
    ASSERT_TRUE(rukForceDirectories(folder_));
  }
  void TearDown() override { rukDeleteDirectory(folder_); }

  static TRukModule LoadAsData(const std::u16string& path) {
    // Loading as a data file and image resource maps the program for its resources only, so none
    // of its code runs.
    return TRukModule(LoadLibraryExW(rukW(path), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  }

  std::u16string program_, folder_;
};

// The run object over the built program's packages, with the base product
// information (the player's own class comes with the product layer).
class SetupRun : public SetupExecutable {
 protected:
  void SetUp() override {
    SetupExecutable::SetUp();
    module_ = LoadAsData(program_);
    ASSERT_TRUE(module_);
    // Type 10 is RT_RCDATA; without a SETUP resource the program carries no packages and the test
    // is skipped.
    if (!FindResourceW(module_.Get(), L"SETUP", MAKEINTRESOURCEW(10)))
      GTEST_SKIP() << "setup.exe was built without VEXAL_PACKAGE_TOOL, so it carries no product";
    // The global product info class is swapped for the test one here and restored in TearDown.
    savedClass_ = ProductInfoClass;
    ProductInfoClass = [](const IInstallerRun& run) -> std::unique_ptr<TInstallerProductInfo> {
      return std::make_unique<TTestProductInfo>(run);
    };
  }
  void TearDown() override {
    ProductInfoClass = savedClass_;
    SetupExecutable::TearDown();
  }
  // Uses the standard services but builds resources from the loaded program module and its path.
  std::unique_ptr<TInstaller> Create(const std::u16string& parameters) {
    TInstallerServices services = TInstallerServices::Standard();
    services.CreateResources = [this](const IInstallerRun& run) {
      return TInstallerResources::CreateForProgram(run, module_.Get(), program_);
    };
    return std::make_unique<TInstaller>(parameters, services);
  }

  TRukModule module_;
  TInstallerProductInfoClass savedClass_ = nullptr;
};

TEST_F(SetupExecutable, OpensBothPackagesOfTheDemoProduct) {
  TRukModule module = LoadAsData(program_);
  ASSERT_TRUE(module);
  if (!FindResourceW(module.Get(), L"SETUP", MAKEINTRESOURCEW(10)))
    GTEST_SKIP() << "setup.exe was built without VEXAL_PACKAGE_TOOL, so it carries no product";
  // The run's resources come straight from the program's SETUP and PRODUCT resources through
  // CreateForProgram.
  TTestRun run([&](const IInstallerRun& r) { return TInstallerResources::CreateForProgram(r, module.Get(), program_); });
  TInstallerResources& resources = *run.resources;
  EXPECT_EQ(run.productInfo->GetName(), u"Vexal");
  // Only the uninstaller's data file carries Uninstall.ini, so the demo product package must not.
  EXPECT_FALSE(resources.ProductPackageHas(u"Uninstall.ini"));
  EXPECT_TRUE(resources.ProductPackageHas(u"Vexal.exe"));
  EXPECT_TRUE(resources.ProductPackageHas(u"System\\vexal_menu64.dll"));
  EXPECT_GE(resources.LanguageFiles().Count(), 3u);
  resources.InitializeLanguages(u"Russian.lng");
  EXPECT_EQ(resources.GetLanguageFamily(), u"RU");
  EXPECT_EQ(resources.GetString(u"Common", u"bNext"), u"\u0414\u0430\u043B\u0435\u0435 >");
  // Every file the script lists as a component must be found in one of the packages.
  for (const TInstallerScriptFile& file : resources.Script().Components())
    EXPECT_NO_THROW(resources.GetStream(file.GetSourceName())) << rukToUtf8(file.GetSourceName());
}

TEST_F(SetupExecutable, AnUninstallerInAnyCaseReadsItsDataFile) {
  // The upper-case extension checks that the uninstaller name is recognized regardless of case.
  const std::u16string copy = folder_ + u"uninstall.EXE";
  ASSERT_TRUE(rukCopyFile(program_, copy));
  // A product package holding only an Uninstall.ini with zero entries, saved beside the copy as
  // uninstall.dat.
  TSetupPackageBuilder data(kSetupPackageSeed);
  TRukMemoryStream ini;
  const std::string_view text = "[Uninstall]\r\nCount=0\r\n";
  ini.WriteBuffer(text.data(), text.size());
  ini.SetPosition(0);
  data.Add(ini, u"Uninstall.ini");
  data.SaveToFile(folder_ + u"uninstall.dat", 4);

  TRukModule module = LoadAsData(copy);
  ASSERT_TRUE(module);
  if (!FindResourceW(module.Get(), L"SETUP", MAKEINTRESOURCEW(10)))
    GTEST_SKIP() << "setup.exe was built without VEXAL_PACKAGE_TOOL, so it carries no product";
  TTestRun run([&](const IInstallerRun& r) { return TInstallerResources::CreateForProgram(r, module.Get(), copy); });
  EXPECT_TRUE(run.resources->ProductPackageHas(u"Uninstall.ini"));
  // The data file replaces the product package, so the executable's own product files are no
  // longer found.
  EXPECT_FALSE(run.resources->ProductPackageHas(u"Vexal.exe"));
  EXPECT_EQ(run.productInfo->GetName(), u"Vexal");  // the script still comes from SETUP
  EXPECT_THROW(run.resources->GetStream(u"Vexal.exe"), EInstallerInstallError);

  // Without the data file beside it, the uninstaller copy cannot build its resources at all.
  rukDeleteFile(folder_ + u"uninstall.dat");
  EXPECT_ANY_THROW(TTestRun([&](const IInstallerRun& r) {
    return TInstallerResources::CreateForProgram(r, module.Get(), copy);
  }));
}

TEST_F(SetupRun, TheRunExpandsEveryScriptPathBelowItsDestination) {
  // /AUTO with a quoted folder and /SILENT selects install mode with that folder as destination,
  // given a trailing backslash.
  std::unique_ptr<TInstaller> installer = Create(u"/AUTO=\"" + folder_ + u"Demo Dest\" /SILENT");
  EXPECT_EQ(installer->Mode(), TInstallerMode::Install);
  EXPECT_EQ(installer->DestPath(), folder_ + u"Demo Dest\\");
  TInstallerResources& resources = installer->Resources();
  resources.InitializeLanguages(u"German.lng");
  EXPECT_EQ(resources.LanguageName(), u"German");
  EXPECT_EQ(resources.GetString(u"Common", u"A8"), u"Vexal wird geschlossen...");
  for (const TInstallerScriptFile& file : resources.Script().Components()) {
    const std::u16string target = resources.ExpandPath(file.Name);
    // Every component path must land below the destination with no macro left unexpanded.
    EXPECT_TRUE(rukStartsText(installer->DestPath(), target)) << rukToUtf8(target);
    EXPECT_EQ(target.find(u'$'), std::u16string::npos);
  }
  for (const TInstallerScriptFile& shortcut : resources.Script().Shortcuts()) {
    const std::u16string link = resources.ExpandPath(shortcut.Name);
    // Shortcuts go to the common desktop or the common programs menu and point at either the
    // program or the read-me file.
    EXPECT_TRUE(rukStartsText(resources.CommonDesktopPath(), link) ||
                rukStartsText(resources.CommonProgramsPath(), link)) << rukToUtf8(link);
    const std::u16string target = resources.ExpandPath(shortcut.GetSourceName());
    EXPECT_TRUE(target == installer->DestPath() + u"Vexal.exe" || target == installer->DestPath() + u"Docs\\ReadMe.txt")
        << rukToUtf8(target);
  }
}

TEST_F(SetupRun, WithoutSwitchesTheRunGoesToTheDefaultFolder) {
  std::unique_ptr<TInstaller> installer = Create(u"");
  // Without switches the destination is the program files folder plus the product name.
  EXPECT_EQ(installer->DestPath(), installer->Resources().ProgramFilesPath() + u"Vexal\\");
  EXPECT_EQ(installer->ProductInfo().GetFullVersion(), u"5.40, 2026-11-30");
}

}  // namespace
