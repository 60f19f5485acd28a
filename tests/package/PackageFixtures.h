#pragma once
// Byte-level helpers for package tests: plain contents laid out by hand and
// packages framed around them, so that the reader can be fed what the
// builder would never write.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using TBytes = std::vector<uint8_t>;

struct TRawEntry {
  std::u16string Name;
  int64_t Offset;
  int64_t Size;
};

void AppendLittleEndian(TBytes& out, uint64_t value, int bytes);
TBytes BytesOf(const std::string& text);

// Data area, then the table of `entries` (Count taken from `count` when
// given), then TableLength (or `tableLength` when given).
TBytes PlainContent(const TBytes& data, const std::vector<TRawEntry>& entries,
                    std::optional<int32_t> count = {}, std::optional<int32_t> tableLength = {});

// "IPK5", checksum and size of `plain` (or `plainSize`), then `plain`
// compressed at level 4 and enciphered with the seed's keystream.
TBytes FramePackage(const TBytes& plain, uint32_t seed, std::optional<uint32_t> plainSize = {});

// The first `length` keystream bytes for a seed.
TBytes Keystream(uint32_t seed, size_t length);

// Deterministic bytes: compressible text or incompressible noise.
TBytes TextBytes(size_t length, uint32_t salt = 0);
TBytes NoiseBytes(size_t length, uint32_t salt = 0);
