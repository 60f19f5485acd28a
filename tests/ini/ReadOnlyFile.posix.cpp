/*
 * Marks a file read-only with mode 0444; a file counts as read-only when stat succeeds and the
 * owner's write bit is clear.
 */
#include <sys/stat.h>

#include "ReadOnlyFile.h"
#include "Ruk/Base/Strings.h"

void SetReadOnly(const std::u16string& fileName) { ::chmod(rukToUtf8(fileName).c_str(), 0444); }

bool IsReadOnly(const std::u16string& fileName) {
  struct stat info {};
  return ::stat(rukToUtf8(fileName).c_str(), &info) == 0 && !(info.st_mode & S_IWUSR);
}
