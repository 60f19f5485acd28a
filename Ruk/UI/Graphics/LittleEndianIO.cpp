/*
 * Reads little-endian values inside a bound that is fixed at construction: the given end, capped
 * at the stream's size. The reader tracks its own position from the stream's position at that
 * moment. Every read checks Remaining first, so an overlong request raises ERukStreamReadError
 * before any byte is read. The writer emits little-endian values, and it reserves 32-bit
 * placeholders that PatchU32 fills in later without moving the current position.
 */
#include "Ruk/UI/Graphics/LittleEndianIO.h"

#include <algorithm>

#include "Ruk/Base/Exceptions.h"

TRukBoundedReader::TRukBoundedReader(TRukStream& stream, int64_t end)
    : stream_(stream), position_(stream.Position()) {
  int64_t size = stream.Size();
  end_ = end < 0 ? size : std::min(end, size);
}

// This never goes negative, even if the stream starts past the bound.
int64_t TRukBoundedReader::Remaining() const { return std::max<int64_t>(0, end_ - position_); }

void TRukBoundedReader::Read(void* buffer, size_t count) {
  if (static_cast<uint64_t>(count) > static_cast<uint64_t>(Remaining())) throw ERukStreamReadError();
  stream_.ReadBuffer(buffer, count);
  // The reader relies on ReadBuffer advancing the stream by count, which keeps position_ and the
  // stream in step.
  position_ += static_cast<int64_t>(count);
}

std::vector<uint8_t> TRukBoundedReader::ReadBytes(size_t count) {
  // The bound is checked before allocating, so a damaged count cannot allocate a huge vector.
  if (static_cast<uint64_t>(count) > static_cast<uint64_t>(Remaining())) throw ERukStreamReadError();
  std::vector<uint8_t> bytes(count);
  Read(bytes.data(), count);
  return bytes;
}

void TRukBoundedReader::Skip(int64_t count) {
  if (count < 0 || count > Remaining()) throw ERukStreamReadError();
  position_ += count;
  // Skip moves the stream itself, because nothing is read through it.
  stream_.SetPosition(position_);
}

uint8_t TRukBoundedReader::ReadU8() {
  uint8_t value;
  Read(&value, 1);
  return value;
}

uint16_t TRukBoundedReader::ReadU16() {
  uint8_t b[2];
  Read(b, 2);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t TRukBoundedReader::ReadU32() {
  uint8_t b[4];
  Read(b, 4);
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
         (static_cast<uint32_t>(b[3]) << 24);
}

void TRukLittleEndianWriter::WriteU16(uint16_t value) {
  uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  Write(b, 2);
}

void TRukLittleEndianWriter::WriteU32(uint32_t value) {
  uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                  static_cast<uint8_t>(value >> 24)};
  Write(b, 4);
}

int64_t TRukLittleEndianWriter::Placeholder() {
  int64_t position = stream_.Position();
  WriteU32(0);
  return position;
}

void TRukLittleEndianWriter::PatchU32(int64_t position, uint32_t value) {
  int64_t back = stream_.Position();
  stream_.SetPosition(position);
  WriteU32(value);
  // Returns to the previous position so writing continues where it stopped.
  stream_.SetPosition(back);
}
