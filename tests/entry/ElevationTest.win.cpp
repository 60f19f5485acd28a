// The elevating parent through the program's own host: a non-administrator
// (the test's answer, since under Wine everyone is one) restarts through the
// shell's "runas", whose prompt is the test's double.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Strings.h"
#include "setup/core/InstallerEntryHost.h"
#include "setup/core/InstallerSpawnService.h"

namespace {
class TNonAdminHost : public TInstallerEntryHost {
 public:
  bool IsUserAnAdmin() override { return false; }
  std::u16string GetCommandLineParams() override { return u"/NOBACKUP"; }
  void ShowError(const std::u16string& message) override { shown.push_back(message); }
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
