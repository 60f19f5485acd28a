/*
 * Maps the handle functions onto open, read, write, lseek and ftruncate, storing the file
 * descriptor in the intptr_t handle.
 */
#include "Ruk/Base/Platform/SystemFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"

// Share modes have no meaning for POSIX descriptors and are ignored.
intptr_t rukSysFileOpen(const std::u16string& fileName, uint32_t mode) {
  int flags;
  if ((mode & 0xFF00) == fmCreate) {
    flags = O_RDWR | O_CREAT | O_TRUNC;
  } else {
    static const int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
    // The low two bits choose read, write or read-write; the value 3 falls back to read-only.
    flags = kFlags[(mode & 3) > 2 ? 0 : (mode & 3)];
  }
  // O_CLOEXEC keeps the descriptor from passing to programs this process executes, and 0644
  // applies only when the file is created.
  int fd = ::open(rukToUtf8(fileName).c_str(), flags | O_CLOEXEC, 0644);
  return fd < 0 ? kRukInvalidFile : fd;
}

void rukSysFileClose(intptr_t handle) { ::close(static_cast<int>(handle)); }

int64_t rukSysFileRead(intptr_t handle, void* buffer, size_t count) {
  int64_t total = 0;
  auto* p = static_cast<uint8_t*>(buffer);
  while (count > 0) {
    ssize_t n = ::read(static_cast<int>(handle), p, count);
    // An error after some bytes reports the partial count, so -1 means nothing was read. A return
    // of 0 from read is end of file.
    if (n < 0) return total ? total : -1;
    if (n == 0) break;
    total += n;
    p += n;
    count -= static_cast<size_t>(n);
  }
  return total;
}

int64_t rukSysFileWrite(intptr_t handle, const void* buffer, size_t count) {
  int64_t total = 0;
  auto* p = static_cast<const uint8_t*>(buffer);
  while (count > 0) {
    ssize_t n = ::write(static_cast<int>(handle), p, count);
    // A write that returns zero is treated like an error, which ends the loop instead of spinning.
    if (n <= 0) return total ? total : -1;
    total += n;
    p += n;
    count -= static_cast<size_t>(n);
  }
  return total;
}

int64_t rukSysFileSeek(intptr_t handle, int64_t offset, int origin) {
  static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  off_t r = ::lseek(static_cast<int>(handle), offset, kWhence[origin]);
  return r < 0 ? -1 : r;
}

bool rukSysFileTruncate(intptr_t handle) {
  off_t pos = ::lseek(static_cast<int>(handle), 0, SEEK_CUR);
  return pos >= 0 && ::ftruncate(static_cast<int>(handle), pos) == 0;
}

bool rukSysFileClearAttributes(const std::u16string& fileName) {
  std::string path = rukToUtf8(fileName);
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return false;
  // A file the owner can already write is left untouched. Otherwise the owner write bit is added
  // to the permission bits, with 07777 masking off the file-type bits.
  return (info.st_mode & S_IWUSR) || ::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
}
