// The broker on both sides: the elevated copy's requests, the broker's window
// procedure, the restart with SKIPUAC, and one real exchange between two
// processes. Under Wine the process is an administrator already, so the
// elevation prompt is the test's double.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Format.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Utils/CommandLine.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/MessageWindow.h"
#include "Ruk/Base/Win/Shell.h"
#include "setup/core/InstallerSpawnService.h"
#include "tests/os/OsTestFolder.h"
#include "tests/support/WaitFor.h"

namespace {
struct TOpened {
  std::u16string file, parameters;
  bool operator==(const TOpened&) const = default;
};

// Each test starts without a host window and with the system's calls back in
// place afterwards; opened files are recorded instead of opened.
class SpawnService : public ::testing::Test {
 protected:
  void SetUp() override {
    TInstallerSpawnService::Finalize();
    TInstallerSpawnService::ShellOpen = [this](const std::u16string& file, const std::u16string& parameters) {
      opened.push_back({file, parameters});
    };
  }
  void TearDown() override {
    TInstallerSpawnService::Finalize();
    TInstallerSpawnService::ShellOpen = savedOpen_;
    TInstallerSpawnService::ShellExecuteEx = savedExecute_;
  }

  static LRESULT SendCopyData(ULONG_PTR dataWord, const void* data, DWORD size) {
    COPYDATASTRUCT record{dataWord, size, const_cast<void*>(data)};
    return SendMessageW(TInstallerSpawnService::HostWindow(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
  }

  std::vector<TOpened> opened;

 private:
  TInstallerSpawnService::TShellOpen savedOpen_ = TInstallerSpawnService::ShellOpen;
  TInstallerSpawnService::TShellExecuteEx savedExecute_ = TInstallerSpawnService::ShellExecuteEx;
};

const UINT kToken = RegisterWindowMessageW(L"SpawnToken");
}  // namespace

TEST_F(SpawnService, ElevatedCopyHandsFilesToItsBroker) {
  struct TRequest {
    WPARAM wParam;
    ULONG_PTR dataWord;
    std::u16string text;
  };
  std::vector<TRequest> requests;
  TRukMessageWindow broker(u"VexalTestBroker", [&](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_COPYDATA) return std::nullopt;
    auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    requests.push_back({wParam, record->dwData,
                        std::u16string(static_cast<const char16_t*>(record->lpData), record->cbData / 2)});
    return 1;
  });

  TInstallerSpawnService::Initialize(reinterpret_cast<intptr_t>(broker.Handle()));
  TInstallerSpawnService::Execute(u"C:\\Program Files\\Vexal\\Vexal.exe");

  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].wParam, 0u);
  EXPECT_EQ(requests[0].dataWord, kToken);
  EXPECT_EQ(requests[0].text, u"C:\\Program Files\\Vexal\\Vexal.exe");
  EXPECT_TRUE(opened.empty());

  try {
    TInstallerSpawnService::Initialize(0);
    FAIL() << "initialized twice";
  } catch (const ERukException& error) {
    EXPECT_EQ(error.Message(), u"SpawnService is already initialized");
  }
}

// Started with rights already, or as the broker itself: the desktop's shell
// program opens the file, named in quotes so that blanks keep it whole.
TEST_F(SpawnService, WithoutABrokerTheDesktopShellOpensTheQuotedName) {
  const TOpened expected{u"explorer.exe", u"\"C:\\My Music\\Vexal.exe\""};
  TInstallerSpawnService::Execute(u"C:\\My Music\\Vexal.exe");
  TInstallerSpawnService::Initialize(0);
  TInstallerSpawnService::Execute(u"C:\\My Music\\Vexal.exe");
  EXPECT_EQ(opened, (std::vector<TOpened>{expected, expected}));
}

// Any process may send the broker copy data: it opens only whole UTF-16
// requests of sensible size, and every message, a request too, gets the
// default procedure's answer.
TEST_F(SpawnService, BrokerOpensOnlyTokenRequestsOfEvenSizeUpTo64KiB) {
  TInstallerSpawnService::Initialize(0);
  HWND window = TInstallerSpawnService::HostWindow();
  ASSERT_TRUE(window);
  const std::u16string path = u"C:\\Vexal\\Vexal.exe";
  const std::u16string longest(32 * 1024, u'a');
  const std::u16string tooLong(32 * 1024 + 1, u'a');
  struct TCase {
    const char* what;
    ULONG_PTR dataWord;
    const std::u16string* text;
    DWORD size;
    bool opens;
  } cases[] = {
      {"a request", kToken, &path, static_cast<DWORD>(path.size() * 2), true},
      {"another data word", kToken + 1, &path, static_cast<DWORD>(path.size() * 2), false},
      {"an odd size", kToken, &path, 3, false},
      {"no text", kToken, &path, 0, false},
      {"exactly 64 KiB", kToken, &longest, static_cast<DWORD>(longest.size() * 2), true},
      {"above 64 KiB", kToken, &tooLong, static_cast<DWORD>(tooLong.size() * 2), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    opened.clear();
    COPYDATASTRUCT record{c.dataWord, c.size, const_cast<char16_t*>(c.text->data())};
    EXPECT_EQ(SendCopyData(c.dataWord, c.text->data(), c.size),
              DefWindowProcW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record)));
    if (c.opens)
      EXPECT_EQ(opened, (std::vector<TOpened>{{c.text->substr(0, c.size / 2), u""}}));
    else
      EXPECT_TRUE(opened.empty());
  }
  opened.clear();
  EXPECT_EQ(SendMessageW(window, WM_COPYDATA, 0, 0), 0);  // no record at all
  EXPECT_TRUE(opened.empty());
}

TEST_F(SpawnService, RefusedPromptIsSilentAndOtherFailuresRaise) {
  for (DWORD error : {DWORD{ERROR_CANCELLED}, DWORD{ERROR_FILE_NOT_FOUND}}) {
    SCOPED_TRACE(error);
    TInstallerSpawnService::Finalize();
    TInstallerSpawnService::ShellExecuteEx = [error](SHELLEXECUTEINFOW&) {
      SetLastError(error);
      return FALSE;
    };
    DWORD exitCode = 12345;
    if (error == ERROR_CANCELLED) {
      EXPECT_FALSE(TInstallerSpawnService::RestartElevated(u"/SILENT", exitCode));
    } else {
      try {
        TInstallerSpawnService::RestartElevated(u"/SILENT", exitCode);
        ADD_FAILURE() << "no error";
      } catch (const ERukOSError& e) {
        EXPECT_EQ(e.ErrorCode(), error);
      }
    }
    EXPECT_EQ(exitCode, 12345u);
  }
}

// The elevated copy of the exchange below: this program again, started with
// SKIPUAC and the file to hand over; it connects as the entry does and asks
// the broker to open the file.
TEST(SpawnServiceChild, DISABLED_HandsItsFileToTheBroker) {
  const std::u16string parameters = TRukCommandLineProcessor::GetCommandLineParams();
  std::u16string window, file;
  ASSERT_TRUE(TRukCommandLineProcessor::GetSwitchValue(parameters, u"SKIPUAC", window));
  ASSERT_TRUE(TRukCommandLineProcessor::GetSwitchValue(parameters, u"OPEN", file));
  TInstallerSpawnService::Initialize(static_cast<intptr_t>(rukStrToIntDef(window, 0)));
  TInstallerSpawnService::Execute(file);
}

// The restart as the entry runs it: the prompt is passed over (the test's
// shell-execute starts the program without asking), the copy is this
// program with SKIPUAC naming the broker's window, and while the broker waits
// for it, it serves the copy's request and opens the file as itself.
TEST_F(SpawnService, RestartElevatedServesARealElevatedCopy) {
  TOsTestFolder folder{u"spawn"};
  const std::u16string script = folder.Path + u"open me.cmd";
  ASSERT_TRUE(TOsTestFolder::WriteFile(script, "@echo opened> \"%~dp0opened.txt\"\r\n"));
  TInstallerSpawnService::ShellOpen = [](const std::u16string& file, const std::u16string& parameters) {
    rukShellExecute(file, parameters);
  };

  SHELLEXECUTEINFOW seen{};
  std::u16string verb, file, parameters, directory;
  TInstallerSpawnService::ShellExecuteEx = [&](SHELLEXECUTEINFOW& info) {
    seen = info;
    verb = rukFromW(info.lpVerb);
    file = rukFromW(info.lpFile);
    parameters = rukFromW(info.lpParameters);
    directory = rukFromW(info.lpDirectory);
    std::u16string commandLine = u"\"" + file + u"\" " + parameters;
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, rukW(commandLine), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
      return FALSE;
    CloseHandle(process.hThread);
    info.hProcess = process.hProcess;
    return TRUE;
  };

  const std::u16string childParameters = rukFormat(
      u"--gtest_filter=SpawnServiceChild.* --gtest_also_run_disabled_tests /OPEN=\"%s\"", script);
  DWORD exitCode = 12345;
  ASSERT_TRUE(TInstallerSpawnService::RestartElevated(childParameters, exitCode));

  EXPECT_EQ(exitCode, 0u);  // the child's test passed
  EXPECT_EQ(seen.cbSize, 112u);
  EXPECT_EQ(seen.fMask, 0x800540u);
  EXPECT_EQ(seen.nShow, SW_SHOWNORMAL);
  EXPECT_EQ(verb, u"runas");
  EXPECT_EQ(file, rukGetModuleFileName());
  EXPECT_EQ(directory, rukIncludeTrailingPathDelimiter(rukGetCurrentDir()));
  const intptr_t window = reinterpret_cast<intptr_t>(TInstallerSpawnService::HostWindow());
  EXPECT_EQ(parameters, rukFormat(u"/SKIPUAC=%d ", window) + childParameters);
  // The broker's window is the message-only window of its own class.
  EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, L"TInstallerSpawnService", nullptr),
            TInstallerSpawnService::HostWindow());

  EXPECT_TRUE(WaitFor([&] { return rukFileExists(folder.Path + u"opened.txt"); }));
}
