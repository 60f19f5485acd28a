/*
 * Streams each entry into the target as a local header, then raw deflate data, then a rewrite of
 * that header in place once the CRC and sizes are known. Close then writes one central directory
 * record per entry, followed by the end records. AddStream decides on Zip64 before writing any
 * byte of the entry, because the local header is written twice at the same offset and both writes
 * must be the same length. entries_ keeps each entry's name, CRC, sizes and header offset for the
 * central directory. Additions after Close are refused.
 */
#include "Ruk/Base/Zip/ZipWriter.h"

#include <zlib.h>

#include <algorithm>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Strings.h"

namespace {
constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr uint32_t kEndSignature = 0x06054B50;
constexpr uint32_t kZip64EndSignature = 0x06064B50;
constexpr uint32_t kZip64LocatorSignature = 0x07064B50;
constexpr uint16_t kFlagUtf8Names = 0x0800;
constexpr uint16_t kMethodDeflate = 8;
constexpr uint16_t kVersionDefault = 20;
constexpr uint16_t kVersionZip64 = 45;
constexpr uint16_t kZip64ExtraId = 0x0001;
constexpr uint32_t kMax32 = 0xFFFFFFFFu;
constexpr uint16_t kMax16 = 0xFFFF;
// This is the size of both the source read buffer and the deflate output buffer.
constexpr size_t kStep = 256 * 1024;
// Deflate may grow incompressible data slightly; sizes this close to the
// 32-bit limit get Zip64 fields up front.
constexpr uint64_t kZip64Threshold = kMax32 - 64 * 1024 * 1024;

// Builds a record in memory in little-endian order, so that each header reaches the target in a
// single WriteBuffer call.
class ByteWriter {
 public:
  void U16(uint16_t v) {
    bytes_.push_back(static_cast<uint8_t>(v));
    bytes_.push_back(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  void U64(uint64_t v) {
    U32(static_cast<uint32_t>(v));
    U32(static_cast<uint32_t>(v >> 32));
  }
  void Bytes(const std::string& s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
  void Bytes(const std::vector<uint8_t>& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
  const std::vector<uint8_t>& Data() const { return bytes_; }
  void WriteTo(TRukStream& target) const { target.WriteBuffer(bytes_.data(), bytes_.size()); }

 private:
  std::vector<uint8_t> bytes_;
};

// Converts backslashes to slashes and strips leading slashes, so "\dir\a.txt" becomes "dir/a.txt".
// A name made only of slashes becomes empty.
std::string ArchiveNameUtf8(const std::u16string& name) {
  std::u16string normalized = name;
  std::replace(normalized.begin(), normalized.end(), u'\\', u'/');
  size_t start = normalized.find_first_not_of(u'/');
  return rukToUtf8(start == std::u16string::npos ? std::u16string() : normalized.substr(start));
}

// These clamp to the field's maximum instead of wrapping, so an oversized value shows up as the
// all-ones marker rather than as a small wrong number.
uint16_t Narrow16(uint64_t v) { return static_cast<uint16_t>(std::min<uint64_t>(v, kMax16)); }
uint32_t Narrow32(uint64_t v) { return static_cast<uint32_t>(std::min<uint64_t>(v, kMax32)); }

class Deflater {
 public:
  explicit Deflater(int level) : out_(kStep) {
    // Negative window bits make zlib produce raw deflate with no zlib header or trailer, which is
    // what zip method 8 stores. The CRC is computed separately in Deflate.
    if (deflateInit2(&z_, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw ERukException(u"Cannot initialise the deflate compressor");
  }
  ~Deflater() { deflateEnd(&z_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Compresses `input` and writes what is ready; returns the bytes written.
  uint64_t Feed(const uint8_t* input, size_t count, bool finish, TRukStream& target) {
    z_.next_in = const_cast<Bytef*>(input);
    z_.avail_in = static_cast<uInt>(count);
    uint64_t written = 0;
    int flush = finish ? Z_FINISH : Z_NO_FLUSH;
    int rc;
    do {
      z_.next_out = out_.data();
      z_.avail_out = static_cast<uInt>(out_.size());
      rc = deflate(&z_, flush);
      if (rc == Z_STREAM_ERROR) throw ERukException(u"Deflate compression failed");
      size_t have = out_.size() - z_.avail_out;
      target.WriteBuffer(out_.data(), have);
      written += have;
    } while (z_.avail_out == 0 || (finish && rc != Z_STREAM_END));
    return written;
  }

 private:
  z_stream z_{};
  std::vector<uint8_t> out_;
};
}  // namespace

TRukZipWriter::TRukZipWriter(TRukStream& target, int level) : target_(target), level_(level) {}

TRukZipWriter::~TRukZipWriter() = default;

void TRukZipWriter::AddStream(TRukStream& source, const std::u16string& archiveName, uint32_t dosDateTime) {
  if (closed_) throw ERukInvalidOperation(u"The zip archive is already closed");
  Entry entry;
  entry.name = ArchiveNameUtf8(archiveName);
  entry.dosDateTime = dosDateTime;
  // This absolute target position is where PatchLocalHeader later returns to, and the central
  // directory records it as the entry's offset.
  entry.headerOffset = static_cast<uint64_t>(target_.Position());
  int64_t remaining = source.Size() - source.Position();
  // A negative remaining count is treated as 0. A source of at least 4 GiB minus 64 MiB gets Zip64
  // fields, because deflate can grow incompressible data slightly.
  entry.zip64 = forceZip64_ || static_cast<uint64_t>(std::max<int64_t>(remaining, 0)) >= kZip64Threshold;
  // The header is first written with a zero CRC and zero sizes (or the Zip64 markers) as
  // placeholders.
  WriteLocalHeader(entry);
  Deflate(source, entry);
  // A non-Zip64 local header has no room for larger sizes. It also cannot grow now without
  // overwriting the data behind it.
  if (!entry.zip64 && (entry.size >= kMax32 || entry.compressedSize >= kMax32))
    throw ERukException(u"Zip entry grew past its announced size: " + archiveName);
  PatchLocalHeader(entry);
  entries_.push_back(std::move(entry));
}

void TRukZipWriter::AddFile(const std::u16string& fileName, const std::u16string& archiveName) {
  TRukFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  AddStream(file, archiveName, rukFileDosDateTime(file));
}

// Reads in kStep chunks until Read returns 0. That final empty read also serves as the finishing
// call that flushes the deflater. The CRC and both sizes accumulate along the way, and progress is
// reported only after non-empty chunks, with the total for the whole writer.
void TRukZipWriter::Deflate(TRukStream& source, Entry& entry) {
  Deflater deflater(level_);
  std::vector<uint8_t> buffer(kStep);
  uLong crc = crc32(0, nullptr, 0);
  for (;;) {
    size_t n = source.Read(buffer.data(), buffer.size());
    crc = crc32(crc, buffer.data(), static_cast<uInt>(n));
    entry.size += n;
    entry.compressedSize += deflater.Feed(buffer.data(), n, n == 0, target_);
    packedBytes_ += n;
    if (n == 0) break;
    if (progress_) progress_(packedBytes_);
  }
  entry.crc = static_cast<uint32_t>(crc);
}

void TRukZipWriter::WriteLocalHeader(const Entry& entry) {
  ByteWriter w;
  w.U32(kLocalHeaderSignature);
  w.U16(entry.zip64 ? kVersionZip64 : kVersionDefault);
  w.U16(kFlagUtf8Names);
  w.U16(kMethodDeflate);
  w.U32(entry.dosDateTime);
  w.U32(entry.crc);
  // All-ones sizes tell readers to take the real sizes from the Zip64 extra field.
  w.U32(entry.zip64 ? kMax32 : Narrow32(entry.compressedSize));
  w.U32(entry.zip64 ? kMax32 : Narrow32(entry.size));
  w.U16(static_cast<uint16_t>(entry.name.size()));
  // The extra field is 20 bytes: a 4-byte id and length, plus two 64-bit sizes.
  w.U16(entry.zip64 ? 20 : 0);
  w.Bytes(entry.name);
  if (entry.zip64) {
    w.U16(kZip64ExtraId);
    w.U16(16);
    w.U64(entry.size);
    w.U64(entry.compressedSize);
  }
  w.WriteTo(target_);
}

// The rewrite has the same length as the first write because the name and the zip64 flag are
// unchanged, so it replaces exactly the header and leaves the data intact. Afterwards the position
// returns to the end, ready for the next entry.
void TRukZipWriter::PatchLocalHeader(const Entry& entry) {
  int64_t end = target_.Position();
  target_.SetPosition(static_cast<int64_t>(entry.headerOffset));
  WriteLocalHeader(entry);
  target_.SetPosition(end);
}

void TRukZipWriter::WriteCentralHeader(const Entry& entry) {
  // The central header decides per field which values move to the extra field. When Zip64 is
  // forced, an entry with zip64 set carries its offset there too.
  bool bigSize = entry.zip64 || entry.size >= kMax32 || entry.compressedSize >= kMax32;
  bool bigOffset = entry.headerOffset >= kMax32 || (forceZip64_ && entry.zip64);
  ByteWriter extra;
  // Example: a 5,000,000,000-byte entry at offset 100 gets a 16-byte extra holding the two sizes,
  // and its offset stays in the 32-bit field. A small entry at offset 5,000,000,000 gets an 8-byte
  // extra holding only the offset.
  if (bigSize || bigOffset) {
    ByteWriter fields;
    if (bigSize) {
      fields.U64(entry.size);
      fields.U64(entry.compressedSize);
    }
    if (bigOffset) fields.U64(entry.headerOffset);
    extra.U16(kZip64ExtraId);
    extra.U16(static_cast<uint16_t>(fields.Data().size()));
    extra.Bytes(fields.Data());
  }
  bool zip64 = bigSize || bigOffset;
  ByteWriter w;
  w.U32(kCentralHeaderSignature);
  w.U16(zip64 ? kVersionZip64 : kVersionDefault);  // made by MS-DOS
  w.U16(zip64 ? kVersionZip64 : kVersionDefault);
  w.U16(kFlagUtf8Names);
  w.U16(kMethodDeflate);
  w.U32(entry.dosDateTime);
  w.U32(entry.crc);
  w.U32(bigSize ? kMax32 : static_cast<uint32_t>(entry.compressedSize));
  w.U32(bigSize ? kMax32 : static_cast<uint32_t>(entry.size));
  w.U16(static_cast<uint16_t>(entry.name.size()));
  w.U16(static_cast<uint16_t>(extra.Data().size()));
  w.U16(0);     // comment
  w.U16(0);     // disk
  w.U16(0);     // internal attributes
  w.U32(0x20);  // FILE_ATTRIBUTE_ARCHIVE
  w.U32(bigOffset ? kMax32 : static_cast<uint32_t>(entry.headerOffset));
  w.Bytes(entry.name);
  w.Bytes(extra.Data());
  w.WriteTo(target_);
}

void TRukZipWriter::WriteEnd(uint64_t directoryOffset, uint64_t directorySize) {
  uint64_t count = entries_.size();
  // The count uses >= because 0xFFFF itself is the marker that points readers to the Zip64 record.
  bool zip64 = forceZip64_ || count >= kMax16 || directoryOffset >= kMax32 || directorySize >= kMax32;
  ByteWriter w;
  if (zip64) {
    // The Zip64 end record is written directly after the central directory, and the locator must
    // point to it.
    uint64_t recordOffset = directoryOffset + directorySize;
    w.U32(kZip64EndSignature);
    // 44 is the number of bytes in the record after this size field.
    w.U64(44);
    w.U16(kVersionZip64);
    w.U16(kVersionZip64);
    w.U32(0);
    w.U32(0);
    w.U64(count);
    w.U64(count);
    w.U64(directorySize);
    w.U64(directoryOffset);
    w.U32(kZip64LocatorSignature);
    w.U32(0);
    w.U64(recordOffset);
    // This is the total number of disks.
    w.U32(1);
  }
  w.U32(kEndSignature);
  w.U16(0);
  w.U16(0);
  w.U16(zip64 ? kMax16 : Narrow16(count));
  w.U16(zip64 ? kMax16 : Narrow16(count));
  w.U32(zip64 ? kMax32 : Narrow32(directorySize));
  w.U32(zip64 ? kMax32 : Narrow32(directoryOffset));
  w.U16(0);
  w.WriteTo(target_);
}

void TRukZipWriter::Close() {
  if (closed_) return;
  // closed_ is set before anything is written, so if writing raises, a later Close does nothing
  // and a later AddStream is still refused.
  closed_ = true;
  // The directory starts where the last entry's data ends.
  uint64_t directoryOffset = static_cast<uint64_t>(target_.Position());
  for (const Entry& entry : entries_) WriteCentralHeader(entry);
  uint64_t directorySize = static_cast<uint64_t>(target_.Position()) - directoryOffset;
  WriteEnd(directoryOffset, directorySize);
}
