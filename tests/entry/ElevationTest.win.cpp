// The elevating parent through the program's own host: a non-administrator
// (the test's answer, since under Wine everyone is one) restarts through the
// shell's "runas", whose prompt is the test's double.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Handles.h"
#include "Ruk/Base/Win/Shell.h"
#include "setup/core/InstallerEntryHost.h"
#include "setup/core/InstallerSpawnService.h"
#include "tests/os/OsTestFolder.h"

namespace {
class TNonAdminHost : public TInstallerEntryHost {
 public:
  bool IsUserAnAdmin() override { return false; }
  std::u16string GetCommandLineParams() override { return u"/NOBACKUP"; }
  bool ShowError(const std::u16string& message) override {
    shown.push_back(message);
    return true;
  }
  std::vector<std::u16string> shown;
};

// Answers "runas" as the prompt would: refused, failed, or a started copy.
struct TPrompt {
  DWORD error;                   // 0: the copy starts
  const wchar_t* copyCommand;    // what runs as the copy
};
}  // namespace

TEST(Elevation, TheParentEndsWithTheCopysExitCodeOrSilentlyWhenRefused) {
  const auto saved = TInstallerSpawnService::ShellExecuteEx;
  struct {
    TPrompt prompt;
    int exitCode;
    size_t messages;
  } cases[] = {
      {{ERROR_CANCELLED, nullptr}, iecCancelled, 0},
      {{ERROR_ACCESS_DENIED, nullptr}, iecError, 1},
      {{0, L"cmd.exe /c exit 7"}, 7, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exitCode);
    std::u16string parameters;
    TInstallerSpawnService::ShellExecuteEx = [&](SHELLEXECUTEINFOW& info) -> BOOL {
      parameters = rukFromW(info.lpParameters);
      if (c.prompt.error) {
        SetLastError(c.prompt.error);
        return FALSE;
      }
      std::wstring command = c.prompt.copyCommand;
      STARTUPINFOW startup{sizeof startup};
      PROCESS_INFORMATION process{};
      if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                          &startup, &process))
        return FALSE;
      CloseHandle(process.hThread);
      info.hProcess = process.hProcess;
      return TRUE;
    };
    std::vector<std::u16string> shown;
    int exitCode = 0;
    {
      TNonAdminHost host;
      exitCode = RunInstallerEntry(host);
      shown = host.shown;
    }  // the host ends the broker's window, as the process end does
    EXPECT_EQ(exitCode, c.exitCode);
    ASSERT_EQ(shown.size(), c.messages);
    if (!shown.empty()) EXPECT_EQ(shown[0], ERukOSError::MessageFor(ERROR_ACCESS_DENIED, u""));
    EXPECT_TRUE(parameters.starts_with(u"/SKIPUAC=")) << rukToUtf8(parameters);
    EXPECT_TRUE(parameters.ends_with(u" /NOBACKUP")) << rukToUtf8(parameters);
  }
  TInstallerSpawnService::ShellExecuteEx = saved;
}

// A start reported without a process handle: the copy is looked for among
// this process's children; one that cannot be found leaves the outcome
// unknown, which is a failure with its reason.
TEST(Elevation, AStartWithoutAProcessHandleWaitsForTheCopyOrFails) {
  const auto savedExecute = TInstallerSpawnService::ShellExecuteEx;
  const auto savedFind = TInstallerSpawnService::FindElevatedCopy;
  TInstallerSpawnService::ShellExecuteEx = [](SHELLEXECUTEINFOW& info) -> BOOL {
    info.hProcess = nullptr;
    return TRUE;
  };
  for (bool found : {true, false}) {
    SCOPED_TRACE(found);
    TInstallerSpawnService::FindElevatedCopy = [found]() -> HANDLE {
      if (!found) return nullptr;
      std::wstring command = L"cmd.exe /c exit 5";
      STARTUPINFOW startup{sizeof startup};
      PROCESS_INFORMATION process{};
      if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                          &startup, &process))
        return nullptr;
      CloseHandle(process.hThread);
      return process.hProcess;
    };
    std::vector<std::u16string> shown;
    int exitCode = 0;
    {
      TNonAdminHost host;
      exitCode = RunInstallerEntry(host);
      shown = host.shown;
    }
    if (found) {
      EXPECT_EQ(exitCode, 5);
      EXPECT_TRUE(shown.empty());
    } else {
      EXPECT_EQ(exitCode, iecError);
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_NE(shown[0].find(u"cannot be waited for"), std::u16string::npos) << rukToUtf8(shown[0]);
    }
  }
  TInstallerSpawnService::ShellExecuteEx = savedExecute;
  TInstallerSpawnService::FindElevatedCopy = savedFind;
}

// The real search: a child of this process running a program of the same
// file name as this one (here a copy of the command processor), held
// suspended so that it is surely still there.
TEST(Elevation, TheCopyIsFoundAmongTheChildrenByItsProgramName) {
  EXPECT_EQ(TInstallerSpawnService::FindChildRunningThisProgram(), nullptr);
  TOsTestFolder folder{u"elevation"};
  const std::u16string copy = folder.Path + rukExtractFileName(rukGetModuleFileName());
  ASSERT_TRUE(rukCopyFile(rukShellGetSystemPath() + u"cmd.exe", copy));
  std::wstring command = L"\"" + std::wstring(rukW(copy)) + L"\" /c exit 9";
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED | CREATE_NO_WINDOW,
                             nullptr, nullptr, &startup, &started));
  TRukHandle thread(started.hThread), process(started.hProcess);
  TRukHandle found(TInstallerSpawnService::FindChildRunningThisProgram());
  ASSERT_TRUE(found);
  EXPECT_EQ(GetProcessId(found.Get()), started.dwProcessId);
  ResumeThread(thread.Get());
  ASSERT_EQ(WaitForSingleObject(found.Get(), 30000), WAIT_OBJECT_0);
  DWORD exitCode = 0;
  GetExitCodeProcess(found.Get(), &exitCode);
  EXPECT_EQ(exitCode, 9u);
}
