// A test program that the build lets run beside the others, because it says
// it shows no window, fails any test after which a window of it is visible:
// otherwise it would take focus and keyboard from the program whose turn it is.
#ifdef VEXAL_TEST_SHOWS_NO_WINDOW
#include <windows.h>

#include <gtest/gtest.h>

namespace {

bool AnyVisibleWindowOfThisProcess() {
  bool found = false;
  EnumWindows(
      [](HWND window, LPARAM found) -> BOOL {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

class TWindowlessGuard : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    if (AnyVisibleWindowOfThisProcess())
      ADD_FAILURE() << "this test program is built to run beside window tests but shows a window: "
                       "remove its folder from the windowless list in tests/CMakeLists.txt";
  }
};

const bool kGuardInstalled = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new TWindowlessGuard);
  return true;
}();

}  // namespace
#endif
