// The player's settings file after an install: "Integration" from the user's
// choices, "System" rewritten whole, other sections kept; a file that cannot
// be written is an error of the run.
#include <gtest/gtest.h>

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/product/actions/InstallerActionConfig.h"
#include "tests/product/ActionRun.h"

namespace {
// Reads one section back as the text of its key lines, so each expectation compares a whole
// section.
std::u16string SectionText(const std::u16string& fileName, std::u16string_view section) {
  TRukIniFile ini(fileName);
  return ini.ReadSectionText(section);
}
}  // namespace

TEST(Config, RewritesSystemAndIntegrationKeepsTheRest) {
  TActionRun run;
  const std::u16string fileName = run.destination + u"Vexal.ini";
  ASSERT_TRUE(TOsTestFolder::WriteFile(fileName,
                                       "[System]\r\nUserMode=0\r\nSkin=Night\r\nVersion=4500\r\n"
                                       "[Integration]\r\nShortcutDesktop=1\r\nOld=1\r\n[Player]\r\nVolume=70\r\n"));
  // ShortcutDesktop turns from 1 to 0 and Old disappears, because Integration is written from the
  // settings alone, not merged with the file.
  run.Settings().WriteBool(u"Integration", u"ShortcutDesktop", false);
  run.Settings().WriteBool(u"Integration", u"AssociateWithFiles", true);

  TInstallerActionConfig().Execute();
  // Skin goes, UserMode becomes 1, and Version becomes 5400, the ProductVersionId of the
  // TActionRun script.
  EXPECT_EQ(SectionText(fileName, u"System"), u"UserMode=1\r\nDefaultLang=English.lng\r\nVersion=5400\r\n");
  EXPECT_EQ(SectionText(fileName, u"Integration"), u"ShortcutDesktop=0\r\nAssociateWithFiles=1\r\n");
  EXPECT_EQ(SectionText(fileName, u"Player"), u"Volume=70\r\n");
}

TEST(Config, PortableInstallKeepsSettingsInTheProgramFolder) {
  TActionRun run(u"/AUTO /PORTABLE");
  // Nothing else creates the destination in this test, and the action writes the settings file
  // into it.
  ASSERT_TRUE(rukForceDirectories(run.destination));
  TInstallerActionConfig().Execute();
  TRukIniFile ini(run.destination + u"Vexal.ini");
  EXPECT_EQ(ini.ReadString(u"System", u"UserMode", u"missing"), u"0");
  EXPECT_EQ(ini.ReadString(u"System", u"Version", u"missing"), u"5400");
}

TEST(Config, AFileThatCannotBeWrittenFailsTheRunWithItsName) {
  TActionRun run;
  const std::u16string fileName = run.destination + u"Vexal.ini";
  // A folder at the file's path makes the write fail, and the error must carry that path.
  ASSERT_TRUE(rukForceDirectories(fileName));  // a folder in the file's place
  try {
    TInstallerActionConfig().Execute();
    FAIL() << "no error";
  } catch (const EInstallerInstallError& error) {
    EXPECT_NE(error.Message().find(fileName), std::u16string::npos) << rukToUtf8(error.Message());
  }
}
