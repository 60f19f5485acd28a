/*
 * Parses a whole zip archive held in memory. ZipReadAll finds the end-of-central-directory record,
 * follows the Zip64 records when its fields are saturated, then goes from each central header to
 * its local header and inflates the data with zlib. ZipLe does every field read with a bounds
 * check, so a truncated archive throws std::runtime_error instead of reading past the buffer. Each
 * entry's CRC is compared between the central and local headers and checked against the inflated
 * bytes.
 */
#pragma once
// A minimal zip reader for the tests, written from the format description, so
// that what the writer produced is read back by other code than the writer's.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

struct ZipTestEntry {
  std::string name;
  uint16_t flags = 0, method = 0;
  uint32_t crc = 0;
  uint64_t size = 0, compressedSize = 0, offset = 0;
  std::vector<uint8_t> data;  // inflated
};

// Reads a little-endian field of up to 8 bytes, taking the highest byte first while shifting; e.g.
// the bytes 50 4B 05 06 give 0x06054B50.
inline uint64_t ZipLe(const std::vector<uint8_t>& b, size_t at, int bytes) {
  if (at + bytes > b.size()) throw std::runtime_error("zip read past end");
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

inline std::vector<uint8_t> ZipInflate(const uint8_t* data, size_t size, uint64_t expected) {
  std::vector<uint8_t> out(expected + 1);  // room for zlib even when empty
  z_stream z{};
  // Negative window bits select raw deflate with no zlib header, the form zip entries store.
  inflateInit2(&z, -MAX_WBITS);
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int rc = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  // One Z_FINISH call must reach the stream end. The spare byte lets an entry that inflates to
  // more than expected show as total_out above expected, rather than fitting exactly.
  if (rc != Z_STREAM_END || z.total_out != expected) throw std::runtime_error("bad deflate data");
  out.resize(expected);
  return out;
}

// Reads the central directory (with Zip64 records) and every entry's data.
inline std::vector<ZipTestEntry> ZipReadAll(const std::vector<uint8_t>& b) {
  // The end record is at least 22 bytes long, so the scan starts at the last place it can begin
  // and steps back over any archive comment.
  size_t eocd = b.size() - 22;
  while (ZipLe(b, eocd, 4) != 0x06054B50) {
    if (eocd == 0) throw std::runtime_error("no end record");
    --eocd;
  }
  uint64_t count = ZipLe(b, eocd + 10, 2), dirOffset = ZipLe(b, eocd + 16, 4);
  // A saturated count or directory offset means the real values are in the Zip64 end record, whose
  // locator occupies the 20 bytes just before the end record.
  if (count == 0xFFFF || dirOffset == 0xFFFFFFFF) {
    size_t locator = eocd - 20;
    if (ZipLe(b, locator, 4) != 0x07064B50) throw std::runtime_error("no zip64 locator");
    size_t record = ZipLe(b, locator + 8, 8);
    if (ZipLe(b, record, 4) != 0x06064B50) throw std::runtime_error("no zip64 end record");
    count = ZipLe(b, record + 32, 8);
    dirOffset = ZipLe(b, record + 48, 8);
  }
  std::vector<ZipTestEntry> entries;
  size_t p = dirOffset;
  for (uint64_t i = 0; i < count; ++i) {
    if (ZipLe(b, p, 4) != 0x02014B50) throw std::runtime_error("bad central header");
    ZipTestEntry e;
    e.flags = static_cast<uint16_t>(ZipLe(b, p + 8, 2));
    e.method = static_cast<uint16_t>(ZipLe(b, p + 10, 2));
    e.crc = static_cast<uint32_t>(ZipLe(b, p + 16, 4));
    e.compressedSize = ZipLe(b, p + 20, 4);
    e.size = ZipLe(b, p + 24, 4);
    size_t nameLen = ZipLe(b, p + 28, 2), extraLen = ZipLe(b, p + 30, 2), commentLen = ZipLe(b, p + 32, 2);
    e.offset = ZipLe(b, p + 42, 4);
    e.name.assign(reinterpret_cast<const char*>(&b[p + 46]), nameLen);
    // Scans the extra fields. In the Zip64 field (id 1), only saturated values appear, in the
    // order size, compressed size, offset.
    for (size_t x = p + 46 + nameLen; x + 4 <= p + 46 + nameLen + extraLen;) {
      size_t id = ZipLe(b, x, 2), len = ZipLe(b, x + 2, 2), f = x + 4;
      if (id == 1) {
        if (e.size == 0xFFFFFFFF) { e.size = ZipLe(b, f, 8); f += 8; }
        if (e.compressedSize == 0xFFFFFFFF) { e.compressedSize = ZipLe(b, f, 8); f += 8; }
        if (e.offset == 0xFFFFFFFF) { e.offset = ZipLe(b, f, 8); }
      }
      x += 4 + len;
    }
    size_t local = e.offset;
    if (ZipLe(b, local, 4) != 0x04034B50) throw std::runtime_error("bad local header");
    if (ZipLe(b, local + 14, 4) != e.crc) throw std::runtime_error("local header CRC differs");
    // The local name and extra lengths can differ from the central ones, so the data offset uses
    // the local header's own lengths after its 30 fixed bytes.
    size_t data = local + 30 + ZipLe(b, local + 26, 2) + ZipLe(b, local + 28, 2);
    if (data + e.compressedSize > b.size()) throw std::runtime_error("entry data past end");
    e.data = ZipInflate(&b[data], e.compressedSize, e.size);
    // The CRC is checked over the inflated bytes.
    if (crc32(0, e.data.data(), static_cast<uInt>(e.data.size())) != e.crc) throw std::runtime_error("CRC mismatch");
    entries.push_back(std::move(e));
    p += 46 + nameLen + extraLen + commentLen;
  }
  return entries;
}
