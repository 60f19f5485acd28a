/*
 * Maps the handle functions onto CreateFileW, ReadFile, WriteFile, SetFilePointerEx and
 * SetEndOfFile. Names pass through rukSysPath, and the HANDLE is stored in the intptr_t.
 */
#include "Ruk/Base/Platform/SystemFile.h"

#include <windows.h>

#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/SysPath.h"

intptr_t rukSysFileOpen(const std::u16string& fileName, uint32_t mode) {
  DWORD access, disposition;
  if ((mode & 0xFF00) == fmCreate) {
    access = GENERIC_READ | GENERIC_WRITE;
    // CREATE_ALWAYS creates a missing file and empties an existing one.
    disposition = CREATE_ALWAYS;
  } else {
    static const DWORD kAccess[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
    // The low two bits choose read, write or both; the value 3 falls back to read only.
    access = kAccess[(mode & 3) > 2 ? 0 : (mode & 3)];
    disposition = OPEN_EXISTING;
  }
  DWORD share;
  switch (mode & 0xF0) {
    case fmShareExclusive: share = 0; break;
    case fmShareDenyWrite: share = FILE_SHARE_READ; break;
    case fmShareDenyRead: share = FILE_SHARE_WRITE; break;
    case fmShareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    // Without a share flag, a created file is opened exclusively and an existing one shares read
    // and write.
    default: share = (mode & 0xFF00) == fmCreate ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE; break;
  }
  HANDLE h = CreateFileW(rukSysPath(fileName), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  return h == INVALID_HANDLE_VALUE ? kRukInvalidFile : reinterpret_cast<intptr_t>(h);
}

void rukSysFileClose(intptr_t handle) { CloseHandle(reinterpret_cast<HANDLE>(handle)); }

int64_t rukSysFileRead(intptr_t handle, void* buffer, size_t count) {
  int64_t total = 0;
  auto* p = static_cast<uint8_t*>(buffer);
  while (count > 0) {
    // ReadFile takes a DWORD count, so a large request goes in pieces of at most 2^30 bytes.
    DWORD chunk = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count), done = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(handle), p, chunk, &done, nullptr)) return total ? total : -1;
    // Success with zero bytes done is end of file.
    if (done == 0) break;
    total += done;
    p += done;
    count -= done;
  }
  return total;
}

int64_t rukSysFileWrite(intptr_t handle, const void* buffer, size_t count) {
  int64_t total = 0;
  auto* p = static_cast<const uint8_t*>(buffer);
  while (count > 0) {
    DWORD chunk = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count), done = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(handle), p, chunk, &done, nullptr)) return total ? total : -1;
    // Stops rather than loops if WriteFile succeeds without writing anything.
    if (done == 0) break;
    total += done;
    p += done;
    count -= done;
  }
  return total;
}

int64_t rukSysFileSeek(intptr_t handle, int64_t offset, int origin) {
  LARGE_INTEGER distance, result;
  distance.QuadPart = offset;
  // origin goes straight through as the move method, which relies on FILE_BEGIN, FILE_CURRENT and
  // FILE_END being 0, 1 and 2.
  if (!SetFilePointerEx(reinterpret_cast<HANDLE>(handle), distance, &result, static_cast<DWORD>(origin)))
    return -1;
  return result.QuadPart;
}

bool rukSysFileTruncate(intptr_t handle) { return SetEndOfFile(reinterpret_cast<HANDLE>(handle)) != 0; }

bool rukSysFileClearAttributes(const std::u16string& fileName) {
  // FILE_ATTRIBUTE_NORMAL replaces every attribute, hidden and system included, not only
  // read-only.
  return SetFileAttributesW(rukSysPath(fileName), FILE_ATTRIBUTE_NORMAL) != 0;
}
