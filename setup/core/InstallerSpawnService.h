#pragma once
// Opens files as the desktop user. An elevated run hands them to the
// non-elevated process that started it (the broker), whose window handle it
// got through the SKIPUAC switch.
#include <windows.h>

#include <cstdint>
#include <string>

class TInstallerSpawnService {
 public:
  // 0 makes this process the broker with a window of its own.
  static void Initialize(intptr_t window);
  static void Execute(const std::u16string& fileName);
  // Starts the program elevated with SKIPUAC naming this broker and waits for
  // it, serving its requests meanwhile. False when the user refused; then
  // `exitCode` is left alone.
  static bool RestartElevated(const std::u16string& parameters, DWORD& exitCode);
  // Destroys the broker's own window; the process is ending.
  static void Finalize();
};
