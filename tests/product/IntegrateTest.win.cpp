// Integration through the helper program: the switches for each choice and
// system, the quoted start from a destination with blanks, and the summary.
#include <gtest/gtest.h>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/product/ElevatorCommand.h"
#include "setup/product/actions/InstallerActionIntegrate.h"
#include "tests/product/ActionRun.h"
#include "tests/product/StandinLogScope.h"

namespace {
TIntegrationChoices Choices(bool integrate, bool menu, bool associate) {
  TIntegrationChoices choices;
  choices.IntegrateToWindows = integrate;
  choices.RegisterContextMenu = menu;
  choices.AssociateWithFiles = associate;
  return choices;
}
}  // namespace

// From the cases: IntegrateToWindows gives /REG=L1 /REG=D1 /REG=R1, RegisterContextMenu gives
// /REG=M1, and AssociateWithFiles gives /REG=R2. /REG_UI follows R2 only on Windows 8 or later
// outside auto mode. Each switch carries its leading blank, so the text appends directly to the
// quoted helper path.
TEST(IntegrateSwitches, FollowChoicesSystemAndAuto) {
  struct Case {
    TIntegrationChoices choices;
    bool win8OrLater, autoMode;
    const char16_t* switches;
  } cases[] = {
      {Choices(true, true, true), true, false, u" /REG=L1 /REG=D1 /REG=R1 /REG=M1 /REG=R2 /REG_UI"},
      {Choices(true, true, true), true, true, u" /REG=L1 /REG=D1 /REG=R1 /REG=M1 /REG=R2"},
      {Choices(true, true, true), false, false, u" /REG=L1 /REG=D1 /REG=R1 /REG=M1 /REG=R2"},
      {Choices(false, false, true), true, false, u" /REG=R2 /REG_UI"},
      {Choices(false, true, false), true, false, u" /REG=M1"},
      {Choices(true, false, false), false, true, u" /REG=L1 /REG=D1 /REG=R1"},
      {Choices(false, false, false), true, false, u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TInstallerActionIntegrate::Switches(c.choices, c.win8OrLater, c.autoMode), c.switches)
        << rukToUtf8(c.switches);
}

TEST(IntegrateSwitches, MissingSettingsMeanEverythingOn) {
  TRukIniFile settings;
  // An empty settings file turns every integration and shortcut choice on. A portable install is
  // the exception: it leaves shortcuts off unless the file sets them.
  TIntegrationChoices choices = TIntegrationChoices::Read(settings, false);
  EXPECT_TRUE(choices.IntegrateToWindows && choices.RegisterContextMenu && choices.AssociateWithFiles);
  EXPECT_TRUE(choices.ShortcutDesktop && choices.ShortcutStartMenu);
  TIntegrationChoices portable = TIntegrationChoices::Read(settings, true);
  EXPECT_FALSE(portable.ShortcutDesktop || portable.ShortcutStartMenu);
  settings.WriteBool(u"Integration", u"ShortcutDesktop", true);
  EXPECT_TRUE(TIntegrationChoices::Read(settings, true).ShortcutDesktop);
}

class Integrate : public ::testing::Test {
 protected:
  void PlaceHelper() {
    ASSERT_TRUE(rukForceDirectories(run.destination));
    ASSERT_TRUE(rukCopyFile(StandinProgram("files/Elevator.exe"), ElevatorPath(run.destination), false));
    // "<folder>Vexal Dest\Elevator.exe" unquoted would start "<folder>Vexal.exe".
    ASSERT_TRUE(rukCopyFile(StandinProgram("setup/AddonSetup.exe"), run.folder.Path + u"Vexal.exe", false));
  }

  TStandinLogScope log;
  // /AUTO puts the quoted destination on the command line and, as auto mode, leaves /REG_UI out of
  // the switches.
  TActionRun run{u"/AUTO"};
};

TEST_F(Integrate, StartsTheQuotedHelperWithTheChosenSwitchesOnly) {
  PlaceHelper();
  run.Settings().WriteBool(u"Integration", u"RegisterContextMenu", false);
  TInstallerActionIntegrate().Execute();
  // M1 is missing because the context menu is turned off, and /REG_UI is missing because of auto
  // mode.
  EXPECT_EQ(log.Text(), "Elevator.exe: /REG=L1 /REG=D1 /REG=R1 /REG=R2\r\n");
}

TEST_F(Integrate, NothingChosenOrNoHelperStartsNothing) {
  TInstallerActionIntegrate().Execute();  // no helper in the destination: silent
  PlaceHelper();
  for (const char16_t* key : {u"IntegrateToWindows", u"RegisterContextMenu", u"AssociateWithFiles"})
    run.Settings().WriteBool(u"Integration", key, false);
  // With all three choices off the switches are empty and no program starts.
  TInstallerActionIntegrate().Execute();
  EXPECT_EQ(log.Text(), "");
}

TEST_F(Integrate, SummaryListsTheChosenOptionsUnderOneHeader) {
  TInstallerActionIntegrate action;
  // Empty settings mean all three choices are on. The lines come from the PageIntegration entries
  // of the language file, under its LB2 header.
  EXPECT_EQ(run.Summary(action), u"Integration\r\nIntegrate\r\nContext menu\r\nAssociate\r\n");
  run.Settings().WriteBool(u"Integration", u"IntegrateToWindows", false);
  run.Settings().WriteBool(u"Integration", u"AssociateWithFiles", false);
  EXPECT_EQ(run.Summary(action), u"Integration\r\nContext menu\r\n");
  run.Settings().WriteBool(u"Integration", u"RegisterContextMenu", false);
  // With nothing chosen, even the header is left out.
  EXPECT_EQ(run.Summary(action), u"");
}
