// setup.exe as a deployment tool runs it: the raw command line in a batch
// file, started through `cmd /c`, quoted paths with blanks; what it tells is
// its exit code, its log, the files and the registry, read from outside.
#include "Ruk/Base/Win/Handles.h"
#include "tests/e2e/SetupScenario.h"
#include "tests/os/UnixSide.h"
#include "tests/support/PendingRestartOperations.h"

namespace {
class DeploymentScenario : public SetupScenario {
 protected:
  std::u16string Switches(const std::u16string& more) const {
    return u"/AUTO=\"" + destination + u"\" /SILENT /NOMSGBOX /LOG=\"" + logFile + u"\" " + more;
  }
  std::u16string logFile = folder.Path + u"log files\\setup run.log";

  void SetUp() override {
    SetupScenario::SetUp();
    rukForceDirectories(rukExtractFilePath(logFile));
  }
};

}  // namespace

TEST_F(DeploymentScenario, SuccessIsZeroAndTheLogTellsTheRun) {
  EXPECT_EQ(RunThroughBatch(Switches(u"")), 0u);
  EXPECT_TRUE(Registered());
  EXPECT_TRUE(Exists(u"Vexal.exe"));
  const std::string log = ReadLog(logFile);
  const std::u16string parts[] = {u"Setup started",
                                  u"Command line: /AUTO=\"" + destination + u"\"",
                                  u"Install, version 5.",
                                  u"Destination: " + destination,
                                  u"TInstallerActionExtract finished in ",
                                  u"Written: " + destination + u"Vexal.exe",
                                  u"Exit code 0"};
  for (const std::u16string& part : parts)
    EXPECT_TRUE(Has(log, part)) << rukToUtf8(part) << "\n" << log;
  EXPECT_TRUE(log.ends_with("Exit code 0\r\n")) << log;

  // A second run appends to the same log.
  EXPECT_EQ(RunThroughBatch(Switches(u"")), 0u);
  const std::string both = ReadLog(logFile);
  EXPECT_TRUE(both.starts_with(log)) << both;
  EXPECT_TRUE(both.ends_with("Exit code 0\r\n")) << both;
  EXPECT_GT(both.size(), log.size() + 100) << both;
}

TEST_F(DeploymentScenario, FailureIsOneWithTheErrorInTheLogAndNoBox) {
  ASSERT_TRUE(TOsTestFolder::WriteFile(folder.Path + u"Blocker"));
  destination = folder.Path + u"Blocker\\Vexal Player\\";
  EXPECT_EQ(RunThroughBatch(Switches(u"")), 1u);  // a box would have held it until the limit
  const std::string log = ReadLog(logFile);
  EXPECT_TRUE(Has(log, u"Error: " + destination)) << log;
  EXPECT_TRUE(log.ends_with("Exit code 1\r\n")) << log;
}

// Where no box may be shown, a file in use takes its new content at the next
// restart, and the exit code says a restart is needed, unless plain 0 was asked for.
TEST_F(DeploymentScenario, AFileInUseIsReplacedAtRestartWith3010) {
  TPendingRestartOperations pending;
  const std::u16string held = destination + u"Docs\\License.txt";
  ASSERT_TRUE(rukForceDirectories(rukExtractFilePath(held)));
  for (const char16_t* switches : {u"", u"/NOREBOOTCODE"}) {
    SCOPED_TRACE(rukToUtf8(switches));
    ASSERT_TRUE(TOsTestFolder::WriteFile(held, "old license"));
    TRukHandle holder(CreateFileW(rukW(held), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    EXPECT_EQ(RunThroughBatch(Switches(switches)), *switches ? 0u : 3010u);
    holder.Reset();
    EXPECT_EQ(TOsTestFolder::ReadFile(held), "old license");
    EXPECT_EQ(ReadFileBytes(held + u".new"), ReadFileBytes(TestSourcePath("product/files/Docs/License.txt")));
    EXPECT_TRUE(Exists(u"Uninstall.exe"));  // the run went on
    const std::string log = ReadLog(logFile);
    EXPECT_TRUE(Has(log, u"In use, replaced at the next restart: " + held)) << log;
    EXPECT_TRUE(log.ends_with(*switches ? "Exit code 0\r\n" : "Exit code 3010\r\n")) << log;
  }
  const std::vector<std::u16string> renames = pending.AddedRenames();
  ASSERT_FALSE(renames.empty());
  EXPECT_EQ(renames.back(), held + u".new -> " + held);
}

// The log is written as the run goes: a run killed while it waits for an
// answer leaves every line up to that moment.
TEST_F(DeploymentScenario, AKilledRunLeavesItsLog) {
  const std::u16string held = destination + u"Docs\\License.txt";
  ASSERT_TRUE(rukForceDirectories(rukExtractFilePath(held)));
  ASSERT_TRUE(TOsTestFolder::WriteFile(held, "old license"));
  TRukHandle holder(CreateFileW(rukW(held), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(holder);
  // Without /NOMSGBOX the question waits in a box that nobody answers.
  TStartedProgram setup =
      StartProgram(program, u"/AUTO=\"" + destination + u"\" /SILENT /LOG=\"" + logFile + u"\"");
  ASSERT_TRUE(setup.process);
  HWND box = nullptr;
  for (int i = 0; i < 1200 && !box && WaitForSingleObject(setup.process.Get(), 50) == WAIT_TIMEOUT; ++i)
    box = FindDialogOf(setup.id);
  ASSERT_TRUE(box) << "the question was not asked";
  TerminateProcess(setup.process.Get(), 99);
  WaitForSingleObject(setup.process.Get(), 10000);
  const std::string log = ReadLog(logFile);
  EXPECT_TRUE(Has(log, u"Written: " + destination + u"Vexal.exe")) << log;
  EXPECT_FALSE(Has(log, u"Exit code")) << log;
}

TEST_F(DeploymentScenario, LogWithoutANameGoesToTheTemporaryFolder) {
  auto logs = [] {
    std::set<std::u16string> names;
    rukEnumFiles(rukGetTempPath(), u"*.log;", [&](const std::u16string& file) {
      if (rukExtractFileName(file).starts_with(u"Setup ")) names.insert(file);
    });
    return names;
  };
  const std::set<std::u16string> before = logs();
  EXPECT_EQ(RunThroughBatch(u"/AUTO=\"" + destination + u"\" /SILENT /LOG"), 0u);
  std::vector<std::u16string> added;
  for (const std::u16string& name : logs())
    if (!before.contains(name)) added.push_back(name);
  ASSERT_EQ(added.size(), 1u);
  const std::string log = ReadLog(added[0]);
  rukDeleteFile(added[0]);
  EXPECT_TRUE(log.ends_with("Exit code 0\r\n")) << log;
}

// Where no window can be created (here: Wine started without a display, from
// the Linux side), a run that needs one fails with the reason in the log; a
// silent run needs none and installs.
TEST_F(DeploymentScenario, WithoutADisplayOnlyTheSilentRunSucceeds) {
  auto runWithoutDisplay = [&](const std::u16string& switches) {
    const std::u16string batch = WriteBatch(switches);
    std::string output;
    RunUnixShell("env -u DISPLAY -u WAYLAND_DISPLAY wine cmd /c " + ShellQuote(rukToUtf8(batch)) + "; echo exit=$?",
                 &output);
    return output;
  };
  EXPECT_TRUE(runWithoutDisplay(u"/AUTO=\"" + destination + u"\" /LOG=\"" + logFile + u"\"").ends_with("exit=1\n"));
  std::string log = ReadLog(logFile);
  EXPECT_TRUE(Has(log, u"Error: Cannot create the setup window")) << log;
  EXPECT_TRUE(Has(log, u"The error box could not be shown")) << log;
  EXPECT_FALSE(Has(log, u"TInstallerAction")) << log;  // no action ran
  EXPECT_FALSE(Exists(u"Vexal.exe"));

  rukDeleteFile(logFile);
  EXPECT_TRUE(runWithoutDisplay(u"/LOG=\"" + logFile + u"\"").ends_with("exit=1\n"));
  EXPECT_TRUE(Has(ReadLog(logFile), u"Error: Cannot create the language dialog")) << ReadLog(logFile);

  EXPECT_TRUE(runWithoutDisplay(Switches(u"")).ends_with("exit=0\n"));
  EXPECT_TRUE(Exists(u"Vexal.exe"));
}
