// An ordinary user who can write to the installation folder and to their own
// settings folder plants links to another user's folder and file, then an
// administrator updates with the real setup.exe and uninstalls with the real
// Uninstall.exe: nothing behind a link is packed into the backup, copied,
// written or deleted, and both runs succeed. (Links are made from the Linux
// side: Wine shows Unix links to the program as reparse points.)
#include "tests/e2e/SetupScenario.h"
#include "tests/os/UnixSide.h"

namespace {
const char16_t* const kTheirs[] = {u"Vexal.ini", u"secret.txt", u"c.dll", u"Sub\\deep.txt",
                                   u"z Before install 1.00 [2019.01.01 10-00-00].zip"};

class PlantedLinkScenario : public SetupScenario {
 protected:
  // The uninstaller takes an installation in the temporary folder for its own copy.
  void SetUp() override {
    SetupScenario::SetUp();
    destination = rukShellGetFolderPath(CSIDL_PROGRAM_FILES) + u"Vexal Link Test\\";
    rukDeleteDirectory(destination, true);
    for (const char16_t* name : kTheirs) ASSERT_TRUE(TOsTestFolder::WriteFile(Theirs() + name, "theirs"));
  }
  void TearDown() override {
    EndSetupProcesses();
    links.RemoveAll();
    rukDeleteDirectory(destination, true);
    SetupScenario::TearDown();
  }
  std::u16string Theirs() const { return folder.Path + u"another user\\"; }
  void ExpectTheirsUntouched() const {
    std::set<std::u16string> left;
    rukEnumFiles(Theirs(), {}, [&](const std::u16string& p) { left.insert(p.substr(Theirs().size())); }, rfkFiles,
                 true);
    EXPECT_EQ(left, std::set<std::u16string>(std::begin(kTheirs), std::end(kTheirs)));
    for (const char16_t* name : kTheirs) EXPECT_EQ(TOsTestFolder::ReadFile(Theirs() + name), "theirs");
  }
  void Plant(const std::u16string& link, const std::u16string& target) {
    ASSERT_TRUE(rukForceDirectories(rukExtractFilePath(link)));
    ASSERT_TRUE(links.Add(link, target)) << rukToUtf8(link);
  }

  TUnixLinks links;
};

TEST_F(PlantedLinkScenario, UpdateAndUninstallTouchNothingBehindALink) {
  Install(u"");
  // In the installation folder: a plug-in folder that every update deletes
  // whole, a folder and a file among the user's own, an old backup.
  Plant(destination + u"Plugins\\vexal_TagLookup", Theirs());
  Plant(destination + u"Skins\\linked", Theirs());
  Plant(destination + u"Skins\\leak.txt", Theirs() + u"secret.txt");
  Plant(destination + u"!Backup\\z Before install 2.00 [2020.01.01 10-00-00].zip",
        Theirs() + u"z Before install 1.00 [2019.01.01 10-00-00].zip");
  // In the user's settings folder: another user's folder and file.
  ASSERT_TRUE(TOsTestFolder::WriteFile(profile + u"Vexal.ini", "[Main]\r\nVolume=7\r\n"));
  Plant(profile + u"Other user", Theirs());
  Plant(profile + u"secret.txt", Theirs() + u"secret.txt");

  // An update with a backup of the program and every profile; the log says
  // what was left alone and why.
  const std::u16string logFile = folder.Path + u"update.log";
  Install(u"/LOG=\"" + logFile + u"\"");
  ExpectTheirsUntouched();
  const std::string logText = ReadFileBytes(logFile);
  auto leftAloneInLog = [&](const std::string& name) {
    for (size_t at = logText.find("Left alone: "); at != std::string::npos; at = logText.find("Left alone: ", at + 1))
      if (logText.substr(at, logText.find('\n', at) - at).find(name) != std::string::npos) return true;
    return false;
  };
  for (const char* planted : {"Plugins\\vexal_TagLookup", "Other user", "secret.txt"})
    EXPECT_TRUE(leftAloneInLog(planted)) << planted << "\n" << logText;
  std::vector<std::u16string> backups = Backups();
  ASSERT_FALSE(backups.empty());
  bool packedOwn = false;
  for (const std::u16string& backup : backups) {
    if (!backup.starts_with(u"z Before install 5.40")) continue;
    for (const std::string& entry : ZipEntryNames(destination + u"!Backup\\" + backup)) {
      for (const char* planted : {"vexal_TagLookup", "linked", "leak", "Other user", "secret"})
        EXPECT_EQ(entry.find(planted), std::string::npos) << entry;
      packedOwn = packedOwn || entry == "Profiles/" + rukToUtf8(user) + "/Vexal.ini";
    }
  }
  EXPECT_TRUE(packedOwn);  // the user's own settings are in it

  // The unattended uninstall deletes the backups and sweeps the empty folders.
  TSetupRun run = Uninstall(u"/AUTO /SILENT");
  ASSERT_TRUE(run.boxes.empty()) << rukToUtf8(run.boxes.empty() ? u"" : run.boxes[0].text);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_FALSE(Registered());
  EXPECT_FALSE(Exists(u"Vexal.exe"));
  ExpectTheirsUntouched();
}

}  // namespace
