// A file of the installation that another program holds open while setup
// replaces it: the new file takes its name and the old one moves to ".bak".
#include "Ruk/Base/Win/Handles.h"
#include "tests/e2e/SetupScenario.h"

namespace {
class LockedFileScenario : public SetupScenario {};

TEST_F(LockedFileScenario, HeldFileWithOtherContentMovesToBak) {
  const std::u16string held = destination + u"Docs\\License.txt";
  TOsTestFolder::WriteFile(held, "old license");
  // Held the way a running program holds its image: readable and renamable, not writable.
  TRukHandle holder(
      CreateFileW(rukW(held), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(holder);
  const std::u16string log = folder.Path + u"setup log.txt";
  Install(u"/LOG=\"" + log + u"\"");
  holder.Reset();
  EXPECT_EQ(TOsTestFolder::ReadFile(held), TOsTestFolder::ReadFile(TestSourcePath("product/files/Docs/License.txt")));
  EXPECT_EQ(TOsTestFolder::ReadFile(held + u".bak"), "old license");
  const std::string text = ReadFileBytes(log);
  EXPECT_TRUE(Has(text, u"In use, moved to .bak: " + held)) << text;

  // Held again, now with the same content: left as it is, and so told.
  holder = TRukHandle(CreateFileW(rukW(held), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(holder);
  Install(u"/LOG=\"" + log + u"\"");
  EXPECT_TRUE(Has(ReadFileBytes(log), u"Identical, left as it is: " + held)) << ReadFileBytes(log);
}
}  // namespace

namespace {
// The wizard of the process: its top-level window with the setup's caption
// that is not a message box (the question has the same caption).
HWND FindWizardOf(DWORD processId) {
  const HWND box = FindDialogOf(processId);
  return FindWindowOf(processId,
                      [box](HWND window) { return window != box && WindowText(window) == u"Vexal Setup"; });
}
}  // namespace

// A file in use that cannot even be moved aside: the question is modal to
// the wizard, and closing the wizard while it is open (as the taskbar does)
// answers Abort: the process ends at once, cancelled, with the file as it was.
TEST_F(LockedFileScenario, ClosingTheWizardDuringTheQuestionEndsTheRunCancelled) {
  const std::u16string held = destination + u"Docs\\License.txt";
  TOsTestFolder::WriteFile(held, "old license");
  TRukHandle holder(CreateFileW(rukW(held), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(holder);
  TStartedProgram setup = StartProgram(program, u"/AUTO=\"" + destination + u"\"");
  ASSERT_TRUE(setup.process);
  HWND box = nullptr;
  for (int i = 0; i < 1200 && !box && WaitForSingleObject(setup.process.Get(), 50) == WAIT_TIMEOUT; ++i)
    box = FindDialogOf(setup.id);
  ASSERT_TRUE(box) << "the question was not asked";
  const HWND wizard = FindWizardOf(setup.id);
  ASSERT_TRUE(wizard);
  EXPECT_EQ(GetWindow(box, GW_OWNER), wizard);
  EXPECT_FALSE(IsWindowEnabled(wizard));

  PostMessageW(wizard, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(setup.process.Get(), 20000), WAIT_OBJECT_0) << "setup hangs";
  DWORD exitCode = 0;
  GetExitCodeProcess(setup.process.Get(), &exitCode);
  EXPECT_EQ(exitCode, 2u);
  holder.Reset();
  EXPECT_EQ(TOsTestFolder::ReadFile(held), "old license");
  EXPECT_FALSE(rukFileExists(held + u".new"));
  EXPECT_FALSE(Exists(u"Playlists\\Welcome.m3u8"));  // nothing after it was begun
  EXPECT_FALSE(Exists(u"Uninstall.exe"));
  EXPECT_FALSE(Registered());
}
