/*
 * Checks that TInstallerNotifyWindow, created on the main thread, hands notifications posted from
 * another thread to its handler on the main thread. It also checks that
 * rukWaitDispatchingSentMessages serves them while it waits. RunOnWorker starts the work on a new
 * thread and waits on its handle with that call, so the worker's posts are handled during the wait
 * and have all arrived when it returns.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Win/Handles.h"
#include "Ruk/Base/Win/MessageWait.h"
#include "setup/core/InstallerNotifyWindow.h"

namespace {
struct TDelivery {
  int code;
  intptr_t value;
  std::u16string text;
  bool onMainThread;
};

// Runs `work` on a thread of its own, as the worker does, while the main
// thread waits the way the run waits for its worker.
template <typename Work>
DWORD RunOnWorker(Work work, DWORD timeout = 10000) {
  struct Box {
    Work work;
    static DWORD WINAPI Entry(void* self) {
      static_cast<Box*>(self)->work();
      return 0;
    }
  } box{work};
  TRukHandle thread(CreateThread(nullptr, 0, &Box::Entry, &box, 0, nullptr));
  DWORD result = rukWaitDispatchingSentMessages(thread.Get(), timeout);
  // On timeout the thread may still be reading box, which lives in this stack frame, so return
  // only after the thread has ended.
  if (result != WAIT_OBJECT_0) WaitForSingleObject(thread.Get(), INFINITE);  // keep `box` alive
  return result;
}
}  // namespace

TEST(InstallerNotifyWindow, WorkerNotificationsReachTheMainThreadWhileItWaits) {
  const DWORD mainThread = GetCurrentThreadId();
  std::vector<TDelivery> delivered;
  TInstallerNotifyWindow window([&](int code, intptr_t data) {
    // For code 4 the data points at the posted text, which is copied at once rather than kept as a
    // pointer.
    std::u16string text = code == 4 ? *reinterpret_cast<const std::u16string*>(data) : u"";
    delivered.push_back({code, code == 4 ? 0 : data, text, GetCurrentThreadId() == mainThread});
  });
  DWORD result = RunOnWorker([&] {
    // Two numbers packed into one value must arrive unchanged.
    window.PostNotify(2, (40 << 16) | 75);
    window.PostText(4, u"Extracting \u0416");
    window.PostText(4, u"");
    window.PostNotify(1, 0);
  });
  ASSERT_EQ(result, static_cast<DWORD>(WAIT_OBJECT_0));
  ASSERT_EQ(delivered.size(), 4u);
  EXPECT_EQ(delivered[0].value, (40 << 16) | 75);
  EXPECT_EQ(delivered[1].text, u"Extracting \u0416");
  EXPECT_EQ(delivered[2].text, u"");
  EXPECT_EQ(delivered[3].code, 1);
  for (const auto& d : delivered) EXPECT_TRUE(d.onMainThread);
}

TEST(InstallerNotifyWindow, ForeignCopyDataIsIgnoredAndHandlerErrorsStayInside) {
  int calls = 0;
  TInstallerNotifyWindow window([&](int code, intptr_t) {
    ++calls;
    if (code == 99) throw std::runtime_error("listener failed");
  });
  std::u16string text = u"x";
  COPYDATASTRUCT record{4, 2, text.data()};
  // A WM_COPYDATA that does not come from the window's own posting is answered with 0 and never
  // reaches the handler.
  EXPECT_EQ(SendMessageW(window.Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record)), 0);
  EXPECT_EQ(calls, 0);
  // Posting from the main thread calls the handler before returning, and the exception thrown for
  // code 99 is caught inside, so the next post is still delivered.
  window.PostNotify(99, 0);  // must not tear down the message dispatch
  window.PostText(4, u"still delivered");
  EXPECT_EQ(calls, 2);
}

TEST(InstallerNotifyWindow, ExistsOnlyOnTheMainThread) {
  std::u16string message;
  RunOnWorker([&] {
    try {
      TInstallerNotifyWindow window([](int, intptr_t) {});
    } catch (const ERukInvalidOperation& error) {
      message = error.Message();
    }
  });
  EXPECT_EQ(message, u"Cannot create window in non-main thread");
}

TEST(MessageWait, TimesOutWithoutTheHandle) {
  TRukHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  // The event is manual-reset, so once set it stays signalled for the second wait.
  EXPECT_EQ(rukWaitDispatchingSentMessages(event.Get(), 150), static_cast<DWORD>(WAIT_TIMEOUT));
  SetEvent(event.Get());
  EXPECT_EQ(rukWaitDispatchingSentMessages(event.Get(), 150), static_cast<DWORD>(WAIT_OBJECT_0));
}
