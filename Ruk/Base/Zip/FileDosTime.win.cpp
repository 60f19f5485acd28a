#include <windows.h>

#include "Ruk/Base/Zip/ZipWriter.h"

uint32_t rukFileDosDateTime(TRukFileStream& file) {
  FILETIME written, local;
  WORD date = 0, time = 0;
  if (GetFileTime(reinterpret_cast<HANDLE>(file.Handle()), nullptr, nullptr, &written) &&
      FileTimeToLocalFileTime(&written, &local))
    FileTimeToDosDateTime(&local, &date, &time);
  return (static_cast<uint32_t>(date) << 16) | time;
}
