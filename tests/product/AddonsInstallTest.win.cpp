// The add-on installer: parameters from the choices and addons.ini, and the
// demo product's own addons.ini and stand-in installer started for real.
#include <gtest/gtest.h>

#include <windows.h>

#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/core/TempProgram.h"
#include "setup/product/actions/InstallerActionAddonsInstall.h"
#include "tests/product/ActionRun.h"
#include "tests/product/StandinLogScope.h"
#include "tests/support/WaitFor.h"

namespace {
TAddonChoices Addons(bool viewer, bool extensions, bool shortcuts) {
  TAddonChoices choices;
  choices.Viewer = viewer;
  choices.Extensions = extensions;
  choices.Shortcuts = shortcuts;
  return choices;
}

std::string FileBytes(const std::u16string& fileName) {
  TRukFileStream file(fileName, fmOpenRead | fmShareDenyNone);
  std::string bytes(static_cast<size_t>(file.Size()), '\0');
  file.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

// The demo product's SETUP files the action reads, as the build packs them.
TActionRunFiles DemoAddonFiles() {
  return {{u"addons.ini", FileBytes(TestSourcePath("product/setup/addons.ini"))},
          {u"AddonSetup.exe", FileBytes(StandinProgram("setup/AddonSetup.exe"))}};
}

}  // namespace

TEST(AddonsParameters, SwitchesInOrderInsideTheCommandLine) {
  TRukStringList addons;
  addons.SetText(u"P1=[1]\r\nP2=[2]\r\nP3=[3]\r\nP4=Setup.exe\r\nCL=/S%s /X\r\n");
  struct Case {
    TAddonChoices choices;
    const char16_t* parameters;
  } cases[] = {
      {Addons(true, false, false), u"/S[1][2] /X"},
      {Addons(false, true, false), u"/S /X"},
      {Addons(false, false, true), u"/S[1][3] /X"},
      {Addons(true, true, true), u"/S[2][3] /X"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TInstallerActionAddonsInstall::Parameters(c.choices, addons), c.parameters) << rukToUtf8(c.parameters);
}

TEST(AddonsInstall, NothingChosenReadsNothing) {
  TActionRun run;  // no addons.ini in the packages
  EXPECT_NO_THROW(TInstallerActionAddonsInstall().Execute());
  TInstallerActionAddonsInstall action;
  EXPECT_EQ(run.Summary(action), u"");
}

TEST(AddonsInstall, ChosenWithoutDescriptionStopsTheRun) {
  TActionRun run;
  run.Settings().WriteBool(u"Common", u"AddonsViewer", true);
  EXPECT_THROW(TInstallerActionAddonsInstall().Execute(), EInstallerInstallError);
}

// The add-on installer runs elevated from the temporary folder: from a new
// folder of its own, held unchanged while it runs, and gone once it ended.
TEST(AddonsInstall, DemoInstallerRunsFromAPrivateFolderWithTheChosenSwitches) {
  TStandinLogScope log;
  TActionRun run(u"/AUTO", {}, DemoAddonFiles());
  run.Settings().WriteBool(u"Common", u"AddonsViewer", true);
  run.Settings().WriteBool(u"Common", u"AddonsShortcuts", true);
  std::u16string written;
  TInstallerTempProgram::AfterWrite = [&](const std::u16string& file) { written = file; };
  TInstallerActionAddonsInstall action;
  action.Execute();
  TInstallerTempProgram::AfterWrite = nullptr;
  EXPECT_EQ(log.Text(), "AddonSetup.exe: /SILENT /NOEXTENSIONS /VIEWER /SHORTCUTS /FROM=VexalSetup\r\n");
  const std::u16string folder = rukExtractFilePath(written);
  EXPECT_TRUE(rukStartsText(rukGetTempPath() + u"Addon-", folder)) << rukToUtf8(written);
  EXPECT_EQ(rukExtractFileName(written), u"AddonSetup.exe");
  EXPECT_FALSE(rukDirectoryExists(folder));
  EXPECT_FALSE(rukFileExists(rukGetTempPath() + u"AddonSetup.exe"));
  EXPECT_EQ(run.Summary(action), u"Add-ons\r\nViewer\r\nShortcuts\r\n");
}

// Another process replaces the installer between its writing and its start:
// nothing starts and the run ends with the file's name.
TEST(AddonsInstall, ReplacedInstallerStartsNothing) {
  TStandinLogScope log;
  TActionRun run(u"/AUTO", {}, DemoAddonFiles());
  run.Settings().WriteBool(u"Common", u"AddonsViewer", true);
  std::u16string written;
  TInstallerTempProgram::AfterWrite = [&](const std::u16string& file) {
    written = file;
    TRukFileStream planted(file, fmCreate);
    planted.WriteBuffer("MZ", 2);
  };
  try {
    TInstallerActionAddonsInstall().Execute();
    ADD_FAILURE() << "started";
  } catch (const ERukException& error) {
    EXPECT_NE(error.Message().find(written), std::u16string::npos) << rukToUtf8(error.Message());
  }
  TInstallerTempProgram::AfterWrite = nullptr;
  EXPECT_EQ(log.Text(), "");
  EXPECT_FALSE(rukDirectoryExists(rukExtractFilePath(written)));
}
