// The stand-ins of the player's files behave as the setup program's tests
// expect: they record what was done to them and the player window closes.
#include <gtest/gtest.h>
#include <windows.h>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Streams.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WaitFor.h"

namespace {
// Each test gets a fresh log in the temp folder whose path goes into VEXAL_STANDIN_LOG; the child
// processes inherit that environment variable and write their lines to the file.
class Standins : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    log_ = std::wstring(temp) + L"standins-test.log";
    // Deleting the log first keeps lines from an earlier run out of Log().
    DeleteFileW(log_.c_str());
    SetEnvironmentVariableW(L"VEXAL_STANDIN_LOG", log_.c_str());
  }
  void TearDown() override {
    SetEnvironmentVariableW(L"VEXAL_STANDIN_LOG", nullptr);
    DeleteFileW(log_.c_str());
  }
  // A missing or unreadable log gives an empty string instead of an exception, so the expectation
  // fails with a readable comparison.
  std::string Log() {
    try {
      TRukFileStream file(rukFromW(log_.c_str()), fmOpenRead | fmShareDenyNone);
      std::string text(static_cast<size_t>(file.Size()), '\0');
      file.ReadBuffer(text.data(), text.size());
      return text;
    } catch (const ERukException&) {
      return {};
    }
  }
  static std::wstring Standin(const char* relative) {
    auto path = TestBinaryPath(std::string("product-standins/") + relative);
    return std::wstring(path.begin(), path.end());
  }
  // With keep, it returns 0 at once and hands over the process handle for the caller to wait on
  // and close; without it, it waits up to ten seconds and returns the exit code.
  static DWORD Run(const std::wstring& commandLine, HANDLE* keep = nullptr) {
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    // CreateProcessW may write into its command-line buffer, so a mutable copy is passed.
    std::wstring line = commandLine;
    // A launch failure returns the error code with the high bit set, so it can never equal the
    // exit code 0 the tests expect.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
      return GetLastError() | 0x80000000u;
    CloseHandle(pi.hThread);
    if (keep) {
      *keep = pi.hProcess;
      return 0;
    }
    // After a timeout the process is still running, GetExitCodeProcess reports STILL_ACTIVE, and
    // the expectation fails instead of the test hanging.
    WaitForSingleObject(pi.hProcess, 10000);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    return code;
  }
  std::wstring log_;
};
}  // namespace

TEST_F(Standins, ElevatorAndAddonInstallerRecordTheirSwitches) {
  EXPECT_EQ(Run(L"\"" + Standin("files/Elevator.exe") + L"\" /REG=L1 /REG=D1"), 0u);
  EXPECT_EQ(Run(L"\"" + Standin("setup/AddonSetup.exe") + L"\" /S /X=1"), 0u);
  EXPECT_EQ(Log(), "Elevator.exe: /REG=L1 /REG=D1\r\nAddonSetup.exe: /S /X=1\r\n");
}

TEST_F(Standins, SixtyFourBitMenuUnregistersAndThirtyTwoBitDoesNotLoad) {
  HMODULE menu64 = LoadLibraryW(Standin("files/System/vexal_menu64.dll").c_str());
  ASSERT_NE(menu64, nullptr);
  auto unregister = reinterpret_cast<HRESULT(__stdcall*)()>(
      reinterpret_cast<void*>(GetProcAddress(menu64, "DllUnregisterServer")));
  ASSERT_NE(unregister, nullptr);
  EXPECT_EQ(unregister(), S_OK);
  FreeLibrary(menu64);
  // The 32-bit menu DLL must fail to load here, and because it never runs, the log holds only the
  // line from the 64-bit DLL.
  EXPECT_EQ(LoadLibraryW(Standin("files/System/vexal_menu32.dll").c_str()), nullptr);
  EXPECT_EQ(Log(), "vexal_menu64.dll: DllUnregisterServer\r\n");
}

TEST_F(Standins, PlayerWindowClosesOnWmClose) {
  HANDLE process = nullptr;
  ASSERT_EQ(Run(L"\"" + Standin("files/Vexal.exe") + L"\" /play", &process), 0u);
  HWND window = nullptr;
  // The window appears some time after the launch, so its class is polled instead of looked up
  // once.
  WaitFor([&] { return (window = FindWindowW(L"TVexalMainForm", nullptr)) != nullptr; });
  ASSERT_NE(window, nullptr);
  // WM_CLOSE is posted, not sent, so this thread does not block on the other process's window
  // procedure.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process, 10000), WAIT_OBJECT_0);
  CloseHandle(process);
  EXPECT_EQ(Log(), "Vexal.exe: started /play\r\nVexal.exe: closed\r\n");
}
