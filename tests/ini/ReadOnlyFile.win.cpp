/*
 * Sets and tests the read-only attribute; setting replaces every other attribute, and a file whose
 * attributes cannot be read counts as writable.
 */
#include <windows.h>

#include "ReadOnlyFile.h"
#include "Ruk/Base/Strings.h"

void SetReadOnly(const std::u16string& fileName) {
  SetFileAttributesW(rukW(fileName), FILE_ATTRIBUTE_READONLY);
}

bool IsReadOnly(const std::u16string& fileName) {
  DWORD attributes = GetFileAttributesW(rukW(fileName));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}
