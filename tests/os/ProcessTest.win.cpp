/*
 * Runs child processes through TProcessHelper::Execute and checks what comes back: output and
 * error pipes read into memory streams, the exit code, process information when not waiting, and
 * failure for a missing program. Most children are cmd.exe from the system folder. For the idle
 * check the test program copies itself, marks the copy as a windowed program and starts it with an
 * environment variable set, which makes the BusyWindow test run in the child instead of being
 * skipped.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>

#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Common.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Shell.h"
#include "OsTestFolder.h"

namespace {

// Set in the parent's environment only while starting the child, which inherits it and so runs in
// child mode.
constexpr wchar_t kChildModeVariable[] = L"VEXAL_OS_TEST_CHILD";
// Shared by the child, which registers the class, and the parent, which finds the child's window
// by it.
constexpr wchar_t kBusyWindowClass[] = L"VexalOsBusyChild";

// Copies the stream's bytes into a string so they can be searched or compared.
std::string Text(TRukMemoryStream& stream) {
  return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

// The full quoted path keeps blanks in the system path from splitting the program name; /c runs
// the arguments and exits.
std::u16string Cmd(const std::u16string& arguments) {
  return u"\"" + rukShellGetSystemPath() + u"cmd.exe\" /c " + arguments;
}

TEST(ProcessHelper, PipesCarryOutputAndErrorsAndTheExitCodeComesBack) {
  TRukMemoryStream output, errors;
  DWORD exitCode = 0;
  // Three commands joined with &: the first echoes to standard output, 1>&2 sends the second to
  // standard error, and exit 7 sets the code.
  ASSERT_TRUE(TProcessHelper::Execute(Cmd(u"\"echo out-text& echo err-text 1>&2& exit 7\""), TProcessHelper::pfWait,
                                      &output, &errors, nullptr, &exitCode));
  EXPECT_EQ(exitCode, 7u);
  EXPECT_NE(Text(output).find("out-text"), std::string::npos) << Text(output);
  // The pipes are separate, so the error text must not appear in the output.
  EXPECT_EQ(Text(output).find("err-text"), std::string::npos);
  EXPECT_NE(Text(errors).find("err-text"), std::string::npos) << Text(errors);
}

TEST(ProcessHelper, OutputLargerThanThePipeIsDrainedWhileTheChildRuns) {
  TOsTestFolder folder(u"process");
  std::string big;
  // Five characters of "line ", the digits and CRLF over 20000 lines come to 228890 bytes, well
  // beyond a usual pipe buffer, so the child could not finish if the output were read only after
  // it ended.
  for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i) + "\r\n";
  ASSERT_TRUE(TOsTestFolder::WriteFile(folder.Path + u"big.txt", big));
  TRukMemoryStream output;
  // Starts at 99 so a code left unset cannot pass for 0.
  DWORD exitCode = 99;
  ASSERT_TRUE(TProcessHelper::Execute(Cmd(u"type \"" + folder.Path + u"big.txt\""), TProcessHelper::pfWait, &output,
                                      nullptr, nullptr, &exitCode));
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(Text(output), big);
}

TEST(ProcessHelper, WithoutPipesOrWithoutWaiting) {
  TOsTestFolder folder(u"process with blanks");
  DWORD exitCode = 0;
  // Without streams no pipes are made, and the exit code still arrives.
  ASSERT_TRUE(TProcessHelper::Execute(Cmd(u"exit 3"), TProcessHelper::pfWait, nullptr, nullptr, nullptr, &exitCode));
  EXPECT_EQ(exitCode, 3u);

  std::u16string marker = folder.Path + u"done.txt";
  TRukProcessInfo info;
  // Flags 0 means no waiting: info holds the child's handle and id, so the test waits itself for
  // up to 30 seconds before looking for the marker. The outer quotes belong to cmd /c, the inner
  // ones guard the marker path, whose folder name has blanks.
  ASSERT_TRUE(TProcessHelper::Execute(Cmd(u"\"echo done> \"" + marker + u"\"\""), 0, nullptr, nullptr, &info));
  ASSERT_TRUE(info.Process);
  EXPECT_NE(info.ProcessId, 0u);
  EXPECT_EQ(WaitForSingleObject(info.Process.Get(), 30000), WAIT_OBJECT_0);
  EXPECT_TRUE(rukFileExists(marker));

  // A program that does not exist makes Execute return false.
  EXPECT_FALSE(TProcessHelper::Execute(u"\"" + folder.Path + u"missing.exe\"", TProcessHelper::pfWait));
}

// A program given by an unquoted path with blanks: the system would try the
// shorter prefixes first, which is why callers quote. Quoted, the real
// program starts even when a decoy sits at the shorter prefix.
TEST(ProcessHelper, QuotedPathsStartTheNamedProgram) {
  TOsTestFolder folder(u"quoted");
  std::u16string programFolder = folder.Path + u"Program Files\\";
  ASSERT_TRUE(rukForceDirectories(programFolder));
  // Both files are copies of cmd.exe: real.exe under "Program Files", and the decoy Program.exe at
  // the shorter prefix an unquoted line would try first.
  ASSERT_TRUE(rukCopyFile(rukShellGetSystemPath() + u"cmd.exe", programFolder + u"real.exe"));
  ASSERT_TRUE(rukCopyFile(rukShellGetSystemPath() + u"cmd.exe", folder.Path + u"Program.exe"));
  DWORD exitCode = 0;
  ASSERT_TRUE(TProcessHelper::Execute(u"\"" + programFolder + u"real.exe\" /c exit 5", TProcessHelper::pfWait,
                                      nullptr, nullptr, nullptr, &exitCode));
  // Exit code 5 shows that real.exe received "/c exit 5" as its arguments.
  EXPECT_EQ(exitCode, 5u);
}

// Child mode of this very program: a window whose thread never reads its
// messages, so the process never becomes idle.
TEST(ProcessHelperChild, BusyWindow) {
  wchar_t mode[16] = {};
  // Without the variable this is an ordinary run, so the test skips.
  if (!GetEnvironmentVariableW(kChildModeVariable, mode, 16)) GTEST_SKIP() << "runs only as a child";
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kBusyWindowClass;
  RegisterClassW(&windowClass);
  // The window is created but its messages are never read; the thread only sleeps.
  HWND window = CreateWindowExW(0, kBusyWindowClass, L"busy", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  Sleep(30000);
  // std::_Exit ends the process at once, without running static destructors or atexit handlers.
  std::_Exit(0);
}

// A copy of this test program marked as a windowed (GUI) program: only those
// are waited for to become idle.
std::u16string WindowedCopyOfThisProgram(const std::u16string& folder) {
  std::u16string copy = folder + u"windowed child.exe";
  if (!rukCopyFile(rukGetModuleFileName(), copy)) return {};
  TRukHandle file(CreateFileW(rukW(copy), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  IMAGE_DOS_HEADER dos{};
  DWORD done = 0;
  // The DOS header's e_lfanew gives the offset of the PE header.
  if (!file || !ReadFile(file.Get(), &dos, sizeof(dos), &done, nullptr)) return {};
  // After the four-byte PE signature and the file header comes the optional header, inside which
  // the Subsystem field sits; its offset is taken from the 64-bit layout.
  LONG subsystemOffset = dos.e_lfanew + 4 + sizeof(IMAGE_FILE_HEADER) + offsetof(IMAGE_OPTIONAL_HEADER64, Subsystem);
  WORD subsystem = IMAGE_SUBSYSTEM_WINDOWS_GUI;
  // Overwriting those two bytes makes the copy a windowed program; any failure returns an empty
  // name, which the test asserts against.
  if (SetFilePointer(file.Get(), subsystemOffset, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
      !WriteFile(file.Get(), &subsystem, sizeof(subsystem), &done, nullptr))
    return {};
  return copy;
}

TEST(ProcessHelper, AWindowedProgramThatNeverBecomesIdleIsAFailedStart) {
  TOsTestFolder folder(u"busy");
  std::u16string program = WindowedCopyOfThisProgram(folder.Path);
  ASSERT_FALSE(program.empty());
  SetEnvironmentVariableW(kChildModeVariable, L"busy");
  // The filter makes the child run only the BusyWindow test.
  std::u16string commandLine = u"\"" + program + u"\" --gtest_filter=ProcessHelperChild.BusyWindow";
  DWORD start = GetTickCount();
  // With pfWait a windowed child is waited for until it becomes idle; this one never does, so
  // Execute reports a failed start.
  EXPECT_FALSE(TProcessHelper::Execute(commandLine, TProcessHelper::pfWait | TProcessHelper::pfShow));
  // Unsigned subtraction gives the right span even if the tick count wraps between the two reads.
  DWORD elapsed = GetTickCount() - start;
  // Cleared so later children of this process do not start in child mode.
  SetEnvironmentVariableW(kChildModeVariable, nullptr);
  // It gave up after the idle wait instead of waiting for the child's end.
  EXPECT_LT(elapsed, 25000u);
  // The child is still alive; its window gives the process id so it can be ended instead of
  // sleeping out its 30 seconds.
  HWND window = rukFindWindow(rukFromW(kBusyWindowClass));
  EXPECT_NE(window, nullptr);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  TRukHandle child(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId));
  if (child) {
    TerminateProcess(child.Get(), 0);
    WaitForSingleObject(child.Get(), 10000);
  }
}

}  // namespace
