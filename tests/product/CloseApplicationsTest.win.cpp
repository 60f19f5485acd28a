// Closing the player: every window of the player's classes gets the close
// message, one per class and pass, until a pass finds none; a window that
// stays, a hung window or a cancelled run never keeps the worker for ever.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Handles.h"
#include "setup/product/actions/InstallerActionCloseApplications.h"
#include "tests/product/ActionRun.h"
#include "tests/product/StandinLogScope.h"
#include "tests/support/WaitFor.h"

namespace {
using TTiming = TInstallerActionCloseApplications::TTiming;

// A window of one of the player's classes on a thread of its own, which
// ignores the close message (or, `hung`, does not serve messages until released).
class TStubbornWindow {
 public:
  // release_ is a manual-reset event that starts signalled unless hung. A normal window reaches
  // its message loop at once, while a hung one stays blocked until Release or the destructor.
  TStubbornWindow(const wchar_t* className, bool hung)
      : className_(className), release_(CreateEventW(nullptr, TRUE, !hung, nullptr)) {
    TRukHandle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    // The thread signals ready once the window exists; waiting for it, up to 10 seconds, keeps the
    // test from searching for the window before it is made.
    thread_ = std::thread([this, &ready] { Run(ready.Get()); });
    WaitForSingleObject(ready.Get(), 10000);
  }
  ~TStubbornWindow() {
    // Releasing first lets a hung thread reach its message loop. WM_APP then destroys the window
    // and posts the quit that ends the loop, so join returns.
    SetEvent(release_.Get());
    PostMessageW(window_, WM_APP, 0, 0);
    thread_.join();
  }
  void Release() { SetEvent(release_.Get()); }
  int CloseMessages() const { return closeMessages_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TStubbornWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // The close message is counted and swallowed, so the window never closes through it.
    if (message == WM_CLOSE) {
      ++self->closeMessages_;
      return 0;
    }
    if (message == WM_APP) {
      DestroyWindow(window);
      PostQuitMessage(0);
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
  // The window belongs to this thread and is served only by this loop. While release_ is
  // unsignalled, the thread sits in the wait and handles no sent message, which is what makes the
  // window hung.
  void Run(HANDLE ready) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className_;
    RegisterClassW(&wc);
    window_ = CreateWindowExW(0, className_, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetEvent(ready);
    WaitForSingleObject(release_.Get(), INFINITE);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    // Unregistering lets a later test register the same class name again.
    UnregisterClassW(className_, wc.hInstance);
  }

  const wchar_t* className_;
  TRukHandle release_;
  HWND window_ = nullptr;
  // This counter is atomic because it is incremented on the window's thread and read on the test's
  // thread.
  std::atomic<int> closeMessages_{0};
  std::thread thread_;
};

int WindowsOfClass(const wchar_t* className) {
  int count = 0;
  // Counts top-level windows of the class in every process, walking on from the last window found.
  for (HWND w = FindWindowW(className, nullptr); w; w = FindWindowExW(nullptr, w, className, nullptr)) ++count;
  return count;
}

class CloseApplications : public ::testing::Test {
 protected:
  TActionRun run;
};
}  // namespace

TEST_F(CloseApplications, TwoPlayersAreClosedOnePerPass) {
  TStandinLogScope log;
  std::vector<TRukHandle> players;
  for (int i = 0; i < 2; ++i) {
    STARTUPINFOW si{sizeof(si)};
    PROCESS_INFORMATION pi{};
    std::u16string line = u"\"" + StandinProgram("files/Vexal.exe") + u"\"";
    ASSERT_TRUE(CreateProcessW(nullptr, rukW(line), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    CloseHandle(pi.hThread);
    players.emplace_back(pi.hProcess);
  }
  ASSERT_TRUE(WaitFor([] { return WindowsOfClass(L"TVexalMainForm") == 2; }));

  TInstallerActionCloseApplications action(TTiming{200, 15, 5000});
  action.Execute();
  // Two players share one class, and each pass sends one close message per class. The first pass
  // closes one player, the second closes the other, and a third pass finds none: 3.
  EXPECT_EQ(action.Passes(), 3);
  for (const TRukHandle& player : players) EXPECT_EQ(WaitForSingleObject(player.Get(), 10000), WAIT_OBJECT_0);
  EXPECT_EQ(WindowsOfClass(L"TVexalMainForm"), 0);
  const std::string text = log.Text();
  size_t closed = 0;
  // Each search starts one past the last hit, so every occurrence is counted once.
  for (size_t at = text.find("Vexal.exe: closed"); at != std::string::npos; at = text.find("Vexal.exe: closed", at + 1))
    ++closed;
  EXPECT_EQ(closed, 2u) << text;
}

TEST_F(CloseApplications, NoWindowMeansOnePassWithoutThePause) {
  // A pause would hold the test for a minute.
  TInstallerActionCloseApplications action(TTiming{60000, 15, 5000});
  const ULONGLONG start = GetTickCount64();
  action.Execute();
  EXPECT_EQ(action.Passes(), 1);
  // This bound is half the pause, so a single pause taken would exceed it.
  EXPECT_LT(GetTickCount64() - start, 30000u);
}

TEST_F(CloseApplications, AWindowThatStaysEndsTheLoopAfterFifteenPasses) {
  TStubbornWindow window(L"TVexalLibMainForm", false);
  TInstallerActionCloseApplications action(TTiming{10, 15, 5000});
  action.Execute();
  EXPECT_EQ(action.Passes(), 15);
  // One close message is sent per pass over fifteen passes, and none is obeyed.
  EXPECT_EQ(window.CloseMessages(), 15);
}

TEST_F(CloseApplications, CancelEndsTheWaitAtOnce) {
  TStubbornWindow window(L"TVexal2EditorForm", false);
  TInstallerActionCloseApplications action(TTiming{60000, 15, 5000});
  std::thread canceller([&] {
    // The first counted close message shows that the first pass has sent and the pause has begun.
    // Cancelling then must end that pause without a second pass.
    WaitFor([&] { return window.CloseMessages() != 0; });
    action.Cancel();
  });
  action.Execute();
  canceller.join();
  EXPECT_EQ(action.Passes(), 1);
}

TEST_F(CloseApplications, AHungWindowDoesNotHoldTheRun) {
  TStubbornWindow window(L"TVexalMainForm", true);
  TInstallerActionCloseApplications action(TTiming{10, 2, 200});
  action.Execute();  // returns while the window's thread still serves nothing
  EXPECT_EQ(action.Passes(), 2);
  // Zero, because the hung thread never ran its loop; the destructor releases it afterwards.
  EXPECT_EQ(window.CloseMessages(), 0);
}
