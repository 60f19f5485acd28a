#pragma once
// Opens files as the desktop user. An elevated run hands them to the
// non-elevated process that started it (the broker), whose window handle it
// got through the SKIPUAC switch.
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <functional>
#include <string>

class TInstallerSpawnService {
 public:
  // 0 makes this process the broker with a window of its own.
  static void Initialize(intptr_t window);
  static void Execute(const std::u16string& fileName);
  // Starts the program elevated with SKIPUAC naming this broker and waits for
  // it, serving its requests meanwhile. False when the user refused; then
  // `exitCode` is left alone. A start reported without a process handle
  // waits for the copy found among this process's children, and raises an
  // error when there is none: its outcome could not be told.
  static bool RestartElevated(const std::u16string& parameters, DWORD& exitCode);
  // Destroys the broker's own window and forgets the host; the process is
  // ending (or a test starts over).
  static void Finalize();
  // The host window: the broker's, or this process's own when it is the broker.
  static HWND HostWindow();

  // The system calls behind the service. Under Wine the process is an
  // administrator and no prompt ever shows, so tests put doubles here.
  using TShellExecuteEx = std::function<BOOL(SHELLEXECUTEINFOW& info)>;
  using TShellOpen = std::function<void(const std::u16string& file, const std::u16string& parameters)>;
  using TFindElevatedCopy = std::function<HANDLE()>;
  static TShellExecuteEx ShellExecuteEx;
  static TShellOpen ShellOpen;
  // A process started by this one that runs this program, opened for waiting
  // and for its exit code; null when there is none.
  static TFindElevatedCopy FindElevatedCopy;
  static HANDLE FindChildRunningThisProgram();
};
