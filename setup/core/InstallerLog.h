#pragma once
// The log of a run, asked for with /LOG: UTF-8 lines, each with the time and
// the process, appended to the file and written through at once, so that a
// run killed half-way still leaves everything up to that moment. Without an
// open log every line is dropped.
#include <windows.h>

#include <string>

class TInstallerLog {
 public:
  // Appends to `fileName`, creating it. False (and the system's last error)
  // when it cannot be opened.
  static bool Open(const std::u16string& fileName);
  static void Close();
  static bool IsOpen();
  // Lines after the first of a longer text are indented under it.
  static void Write(const std::u16string& text);
  // In the temporary folder, named by the date and time of `now`.
  static std::u16string DefaultFileName(const SYSTEMTIME& now);
};

inline void InstallerLog(const std::u16string& text) { TInstallerLog::Write(text); }
