#pragma once
// Little-endian reads bounded by an end position (a chunk's payload), and
// little-endian writes with size fields patched afterwards. A read past the
// bound is a read error, so a damaged length cannot pull in foreign bytes.
#include <cstdint>
#include <vector>

#include "Ruk/Base/Streams.h"

class TRukBoundedReader {
 public:
  // end < 0: bounded by the stream's size only.
  TRukBoundedReader(TRukStream& stream, int64_t end = -1);
  uint8_t ReadU8();
  uint16_t ReadU16();
  uint32_t ReadU32();
  int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
  void Read(void* buffer, size_t count);
  std::vector<uint8_t> ReadBytes(size_t count);
  void Skip(int64_t count);
  int64_t Remaining() const;
  int64_t Position() const { return position_; }

 private:
  TRukStream& stream_;
  int64_t position_;
  int64_t end_;
};

class TRukLittleEndianWriter {
 public:
  explicit TRukLittleEndianWriter(TRukStream& stream) : stream_(stream) {}
  void WriteU8(uint8_t value) { stream_.WriteBuffer(&value, 1); }
  void WriteU16(uint16_t value);
  void WriteU32(uint32_t value);
  void WriteI32(int32_t value) { WriteU32(static_cast<uint32_t>(value)); }
  void Write(const void* buffer, size_t count) { stream_.WriteBuffer(buffer, count); }
  // Writes a 32-bit placeholder and returns its position for PatchU32.
  int64_t Placeholder();
  void PatchU32(int64_t position, uint32_t value);
  int64_t Position() { return stream_.Position(); }

 private:
  TRukStream& stream_;
};
