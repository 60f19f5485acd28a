/*
 * Reads and writes through an owned file handle in pieces of at most 1 GiB, so counts larger than
 * a DWORD can hold are still served. Failures come back as a short count or -1 rather than an
 * exception. Seeking maps straight onto SetFilePointerEx, and the DOS-time helper works on any
 * open handle.
 */
#include "Ruk/Base/Win/HandleStream.h"

#include <algorithm>

namespace {
constexpr size_t kLargestStep = 1u << 30;
}  // namespace

size_t TRukHandleStream::Read(void* buffer, size_t count) {
  size_t total = 0;
  auto* bytes = static_cast<uint8_t*>(buffer);
  while (total < count) {
    DWORD read = 0;
    // Each call asks for at most kLargestStep bytes so the DWORD cast cannot truncate. A failure
    // or zero bytes (end of file) ends the loop, so a total below `count` means end or failure.
    if (!ReadFile(file_.Get(), bytes + total, static_cast<DWORD>(std::min(count - total, kLargestStep)), &read,
                  nullptr) ||
        read == 0)
      break;
    total += read;
  }
  return total;
}

size_t TRukHandleStream::Write(const void* buffer, size_t count) {
  size_t total = 0;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  while (total < count) {
    DWORD written = 0;
    // Zero bytes written or a failed call stops the loop, and the caller gets the total so far.
    if (!WriteFile(file_.Get(), bytes + total, static_cast<DWORD>(std::min(count - total, kLargestStep)), &written,
                   nullptr) ||
        written == 0)
      break;
    total += written;
  }
  return total;
}

int64_t TRukHandleStream::Seek(int64_t offset, TRukSeekOrigin origin) {
  LARGE_INTEGER distance, position;
  distance.QuadPart = offset;
  // The origin's value is passed as the move method, so its numbering must match FILE_BEGIN,
  // FILE_CURRENT and FILE_END; -1 reports failure.
  if (!SetFilePointerEx(file_.Get(), distance, &position, static_cast<DWORD>(origin))) return -1;
  return position.QuadPart;
}

uint32_t rukFileDosDateTime(HANDLE file) {
  FILETIME written, local;
  WORD date = 0, time = 0;
  if (GetFileTime(file, nullptr, nullptr, &written) && FileTimeToLocalFileTime(&written, &local))
    FileTimeToDosDateTime(&local, &date, &time);
  // Date in the high half, time in the low: date 0x5A21 and time 0x8000 give 0x5A218000. The
  // result is 0 when the time cannot be read or converted.
  return (static_cast<uint32_t>(date) << 16) | time;
}
