/*
 * Keeps one process-wide log handle behind a mutex and formats each line as a local timestamp, the
 * process id in brackets, the indented text and CR LF, converted to UTF-8. Open, Close, IsOpen and
 * Write all take the same lock, so a line is never written while another thread swaps or closes
 * the handle.
 */
#include "setup/core/InstallerLog.h"

#include <mutex>

#include "Ruk/Base/Format.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Handles.h"

namespace {
std::mutex lock;
TRukHandle& File() {
  static TRukHandle file;
  return file;
}

// Zeros are added on the left up to the width, and a longer number is never cut. Padded(7, 3)
// gives "007", and Padded(123, 2) stays "123".
std::u16string Padded(int value, size_t width) {
  std::u16string digits = rukIntToStr(value);
  return std::u16string(digits.size() < width ? width - digits.size() : 0, u'0') + digits;
}

std::u16string Date(const SYSTEMTIME& t) {
  return Padded(t.wYear, 4) + u"-" + Padded(t.wMonth, 2) + u"-" + Padded(t.wDay, 2);
}

std::u16string TimeStamp(const SYSTEMTIME& t) {
  return Date(t) + u" " + Padded(t.wHour, 2) + u":" + Padded(t.wMinute, 2) + u":" + Padded(t.wSecond, 2) + u"." +
         Padded(t.wMilliseconds, 3);
}

std::u16string Indented(const std::u16string& text) {
  // Both kinds of break become CR LF plus four blanks. "a\r\nb\n" becomes "a\r\n    b": the
  // trailing break and its indent are cut, so Write's own CR LF ends the line.
  std::u16string body = rukStringReplace(rukStringReplace(text, u"\r\n", u"\n"), u"\n", u"\r\n    ");
  while (body.ends_with(u"\r\n    ")) body.resize(body.size() - 6);
  return body;
}
}  // namespace

bool TInstallerLog::Open(const std::u16string& fileName) {
  // Appending only: the elevated copy and the uninstaller's copy write to the
  // same file as the process that started them.
  TRukHandle file(CreateFileW(rukW(fileName), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  // A failed open leaves an already open log in place.
  if (!file) return false;
  std::lock_guard guard(lock);
  File() = std::move(file);
  return true;
}

void TInstallerLog::Close() {
  std::lock_guard guard(lock);
  File().Reset();
}

bool TInstallerLog::IsOpen() {
  std::lock_guard guard(lock);
  return File().Valid();
}

void TInstallerLog::Write(const std::u16string& text) {
  std::lock_guard guard(lock);
  if (!File()) return;
  SYSTEMTIME now;
  GetLocalTime(&now);
  std::string line = rukToUtf8(TimeStamp(now) + rukFormat(u" [%d] ", static_cast<int>(GetCurrentProcessId())) +
                               Indented(text) + u"\r\n");
  DWORD written = 0;
  WriteFile(File().Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

std::u16string TInstallerLog::DefaultFileName(const SYSTEMTIME& t) {
  // Hyphens stand between the time fields because a colon cannot appear in a Windows file name.
  return rukGetTempPath() + u"Setup " + Date(t) + u" " + Padded(t.wHour, 2) + u"-" + Padded(t.wMinute, 2) + u"-" +
         Padded(t.wSecond, 2) + u".log";
}
