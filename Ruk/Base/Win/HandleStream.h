#pragma once
// A stream over a file that is already open (say, opened as itself below a
// folder it must not leave); it owns and closes the handle.
#include <windows.h>

#include <cstdint>

#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Win/Handles.h"

class TRukHandleStream : public TRukStream {
 public:
  explicit TRukHandleStream(TRukHandle file) : file_(std::move(file)) {}
  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, TRukSeekOrigin origin) override;
  HANDLE Handle() const { return file_.Get(); }

 private:
  TRukHandle file_;
};

// The modification time of an open file as a DOS date and time (local time).
uint32_t rukFileDosDateTime(HANDLE file);
