/*
 * Tests Windows helpers under Wine: the version flags against the system's own VerifyVersionInfoW
 * answer, rukLoadLibrary leaving the error mode and the current folder as they were whether the
 * load succeeds or fails, and finding a window by its class and the file name of its process.
 */
#include <gtest/gtest.h>

#include "Ruk/Base/Win/Common.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Shell.h"
#include "OsTestFolder.h"

namespace {

// The system's own answer to "at least this version", for comparison.
bool SystemIsAtLeast(DWORD major, DWORD minor) {
  OSVERSIONINFOEXW wanted{};
  wanted.dwOSVersionInfoSize = sizeof(wanted);
  wanted.dwMajorVersion = major;
  wanted.dwMinorVersion = minor;
  // One condition each for major and minor version, both at least the values wanted.
  DWORDLONG condition = VerSetConditionMask(VerSetConditionMask(0, VER_MAJORVERSION, VER_GREATER_EQUAL),
                                            VER_MINORVERSION, VER_GREATER_EQUAL);
  return VerifyVersionInfoW(&wanted, VER_MAJORVERSION | VER_MINORVERSION, condition) != 0;
}

TEST(Common, VersionFlagsUnderWine) {
  EXPECT_TRUE(IsWine());
  EXPECT_EQ(IsWin8OrLater(), SystemIsAtLeast(6, 2));
  EXPECT_EQ(IsWin10OrLater(), SystemIsAtLeast(10, 0));
}

// SetErrorMode returns the previous mode, so setting 0 and putting that mode back reads it without
// changing it.
UINT CurrentErrorMode() {
  UINT mode = SetErrorMode(0);
  SetErrorMode(mode);
  return mode;
}

TEST(Common, LoadLibraryRestoresErrorModeAndCurrentFolder) {
  std::u16string current = rukGetCurrentDir();
  UINT errorMode = CurrentErrorMode();
  // version.dll from the system folder must load and export GetFileVersionInfoW.
  TRukModule module = rukLoadLibrary(rukShellGetSystemPath() + u"version.dll");
  EXPECT_TRUE(module);
  EXPECT_NE(GetProcAddress(module.Get(), "GetFileVersionInfoW"), nullptr);
  EXPECT_EQ(rukGetCurrentDir(), current);
  EXPECT_EQ(CurrentErrorMode(), errorMode);

  TOsTestFolder folder;
  // A file of plain text in place of a library must fail to load, like a missing one, and both
  // settings must still be restored.
  ASSERT_TRUE(TOsTestFolder::WriteFile(folder.Path + u"broken.dll", "not a library"));
  EXPECT_FALSE(rukLoadLibrary(folder.Path + u"broken.dll"));
  EXPECT_FALSE(rukLoadLibrary(folder.Path + u"missing.dll"));
  EXPECT_EQ(rukGetCurrentDir(), current);
  EXPECT_EQ(CurrentErrorMode(), errorMode);
}

TEST(Common, FindWindowOfOurOwnClass) {
  // A class name that nobody registered finds no window.
  EXPECT_EQ(rukFindWindow(u"VexalNoSuchWindowClass"), nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"VexalOsTestWindow";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  HWND window = CreateWindowExW(0, L"VexalOsTestWindow", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(rukFindWindow(u"VexalOsTestWindow"), window);
  std::u16string fileName;
  EXPECT_TRUE(rukGetWindowProcessFileName(window, fileName));
  // The window belongs to this test process, whose file is os_tests.exe.
  EXPECT_TRUE(rukSameText(rukExtractFileName(fileName), u"os_tests.exe")) << rukToUtf8(fileName);
  // The window is destroyed first, since a class that still has windows cannot be unregistered.
  DestroyWindow(window);
  UnregisterClassW(L"VexalOsTestWindow", windowClass.hInstance);
}

}  // namespace
