// A first unattended install with the real setup.exe, and an install while
// the player runs: the settings file, the helper program's switches, the
// shortcuts, the registry entry, and the player closed before its files are
// replaced.
#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/Win/Common.h"
#include "Ruk/Base/Win/Handles.h"
#include "tests/e2e/SetupScenario.h"
#include "tests/support/WaitFor.h"

namespace {
class FreshInstallScenario : public SetupScenario {
 protected:
  std::u16string RegistryText(const wchar_t* value) const {
    wchar_t text[1024] = {};
    DWORD size = sizeof(text);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kUninstallKey, value, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
      return {};
    return rukFromW(text);
  }
};

TEST_F(FreshInstallScenario, SettingsHelperShortcutsAndRegistryEntry) {
  Install(u"");

  // Unattended: every integration choice at its default, no question of the system's own.
  EXPECT_EQ(log.Text(), "Elevator.exe: /REG=L1 /REG=D1 /REG=R1 /REG=M1 /REG=R2\r\n");

  std::vector<std::u16string> links = Links();
  EXPECT_EQ(rukShellGetLinkTarget(links[0]), destination + u"Vexal.exe");
  EXPECT_EQ(rukShellGetLinkTarget(links[1]), destination + u"Vexal.exe");
  // From Windows 8 on only programs get shortcuts.
  EXPECT_EQ(rukFileExists(links[2]), !IsWin8OrLater());

  EXPECT_EQ(RegistryText(L"InstallPath"), destination);
  EXPECT_FALSE(Exists(u"!Backup\\"));

  // Settings per user; no integration choices were made in an unattended run.
  EXPECT_EQ(PlayerSettings(),
            (TSettingsFile{{"System", "UserMode=1\r\nDefaultLang=English.lng\r\nVersion=5400\r\n"}}));
}

TEST_F(FreshInstallScenario, RunningPlayerIsClosedBeforeItsFilesAreReplaced) {
  Install(u"");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  std::u16string commandLine = u"\"" + destination + u"Vexal.exe\"";
  ASSERT_TRUE(CreateProcessW(nullptr, rukW(commandLine), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
  TRukHandle player(info.hProcess), thread(info.hThread);
  ASSERT_TRUE(WaitFor([] { return FindWindowW(L"TVexalMainForm", nullptr) != nullptr; }));

  Install(u"");
  EXPECT_EQ(WaitForSingleObject(player.Get(), 0), WAIT_OBJECT_0);
  EXPECT_NE(log.Text().find("Vexal.exe: closed\r\n"), std::string::npos) << log.Text();
  EXPECT_FALSE(Exists(u"Vexal.exe.bak"));
  EXPECT_EQ(TOsTestFolder::ReadFile(destination + u"Vexal.exe"),
            TOsTestFolder::ReadFile(TestBinaryPath("product-standins/files/Vexal.exe")));
}
}  // namespace
