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
  Install(u"");
  holder.Reset();
  EXPECT_EQ(TOsTestFolder::ReadFile(held), TOsTestFolder::ReadFile(TestSourcePath("product/files/Docs/License.txt")));
  EXPECT_EQ(TOsTestFolder::ReadFile(held + u".bak"), "old license");
}
}  // namespace
