/*
 * Reads the open file's modification time with fstat and localtime_r and packs it into a DOS date
 * in the high 16 bits and a DOS time in the low 16 bits. Returns 0 when either call fails.
 */
#include <sys/stat.h>

#include <ctime>

#include "Ruk/Base/Zip/ZipWriter.h"

uint32_t rukFileDosDateTime(TRukFileStream& file) {
  struct stat st {};
  struct tm local {};
  if (fstat(static_cast<int>(file.Handle()), &st) != 0 || !localtime_r(&st.st_mtime, &local)) return 0;
  // Times before 1980 are stored as 1 January 1980, 00:00:00, which is year offset 0, month 1 and
  // day 1.
  if (local.tm_year < 80) return (1 << 5 | 1) << 16;  // DOS dates start in 1980
  uint32_t date = ((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday;
  // Seconds are halved; for example, 14:30:46 packs as (14 << 11) | (30 << 5) | 23.
  uint32_t time = (local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2);
  return (date << 16) | time;
}
