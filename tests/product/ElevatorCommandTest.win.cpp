// The helper program is started by its quoted path, so a program planted at
// the first blank-separated prefix of a destination with blanks never runs.
#include <gtest/gtest.h>

#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/actions/InstallerFileOperations.h"
#include "setup/product/ElevatorCommand.h"
#include "setup/product/actions/InstallerActionUninstallIntegration.h"
#include "tests/os/OsTestFolder.h"
#include "tests/product/StandinLogScope.h"
#include "tests/product/UninstallFixture.h"

TEST(ElevatorCommand, QuotesTheHelperPathAndAppendsTheSwitches) {
  EXPECT_EQ(ElevatorCommandLine(u"C:\\Program Files\\Vexal\\", u" /REG=U"),
            u"\"C:\\Program Files\\Vexal\\Elevator.exe\" /REG=U");
  EXPECT_EQ(ElevatorCommandLine(u"D:\\V\\", u""), u"\"D:\\V\\Elevator.exe\"");
}

TEST(ElevatorCommand, PlantedProgramAtTheFirstBlankIsNeverStarted) {
  TOsTestFolder folder(u"elevator");
  TStandinLogScope log;
  const std::u16string dest = folder.Path + u"My Player\\";
  ASSERT_TRUE(rukForceDirectories(dest));
  ASSERT_TRUE(rukCopyFile(StandinProgram("files/Elevator.exe"), ElevatorPath(dest), false));
  // Unquoted, "<folder>My Player\Elevator.exe /REG=U" would start <folder>My.exe.
  ASSERT_TRUE(rukCopyFile(StandinProgram("setup/AddonSetup.exe"), folder.Path + u"My.exe", false));

  ASSERT_TRUE(RunAndWait(ElevatorCommandLine(dest, u" /REG=U")));
  EXPECT_EQ(log.Text(), "Elevator.exe: /REG=U\r\n");
}

// The uninstaller takes the player's registration back through the same
// quoted start.
TEST_F(UninstallTest, UninstallIntegrationStartsOnlyTheHelperInTheDestination) {
  ASSERT_NE(destination.find(u' '), std::u16string::npos);
  MakeRun(UninstallIni({}));
  PlaceStandin("files/Elevator.exe", u"Elevator.exe");
  // The unquoted start would run "<folder>Vexal.exe Dest\Elevator.exe /REG=U".
  ASSERT_TRUE(rukCopyFile(StandinProgram("setup/AddonSetup.exe"), folder.Path + u"Vexal.exe", false));
  TInstallerActionUninstallIntegration action;
  action.Execute();
  EXPECT_EQ(StandinLog(), "Elevator.exe: /REG=U\r\n");
}
