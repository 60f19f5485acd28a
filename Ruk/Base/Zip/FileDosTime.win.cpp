/*
 * Passes the stream's handle to the HANDLE overload of rukFileDosDateTime.
 */
#include <windows.h>

#include "Ruk/Base/Win/HandleStream.h"
#include "Ruk/Base/Zip/ZipWriter.h"

uint32_t rukFileDosDateTime(TRukFileStream& file) {
  return rukFileDosDateTime(reinterpret_cast<HANDLE>(file.Handle()));
}
