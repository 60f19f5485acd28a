/*
 * Builds a package by appending each added stream's bytes to one in-memory content buffer and
 * recording the entry's name, offset and size in the file table. Commit appends the serialized
 * table and its 4-byte length to that buffer. It then writes a header holding the magic, the
 * checksum at byte 4 and the plain size at byte 8. Last, it LZMA-compresses the plain bytes into
 * the target, RC4-transforming each block that the compressor hands to the callback.
 */
#include "setup/core/package/SetupPackageBuilder.h"

#include <limits>

#include "Ruk/Base/Compression/Lzma.h"
#include "Ruk/Base/Crypto/Checksum.h"
#include "Ruk/Base/Crypto/RC4.h"

namespace {

// Cuts the content back to its data area however Commit ends.
class TContentRestorer {
 public:
  // Records the size before the table is appended; the destructor runs on return and on exception
  // alike, so no table bytes stay behind either way.
  TContentRestorer(TRukMemoryStream& content) : content_(content), size_(content.Size()) {}
  ~TContentRestorer() { content_.SetSize(size_); }

 private:
  TRukMemoryStream& content_;
  int64_t size_;
};

}  // namespace

TSetupPackageBuilder::TSetupPackageBuilder(uint32_t seed) : key_(SetupPackageKey(seed)) {}

void TSetupPackageBuilder::Add(TRukStream& stream, const std::u16string& name) {
  // Serialize stores the name length in 2 bytes, so a longer name would wrap; the message quotes
  // at most 64 code units.
  if (name.size() > std::numeric_limits<uint16_t>::max())
    throw ERukArgumentError(u"Package entry name is too long: " + name.substr(0, 64));
  TSetupPackageFileTableItem item;
  item.Name = name;
  // Only the bytes from the current position to the end are taken; a 100-byte stream at position
  // 40 adds 60 bytes.
  item.Size = stream.Size() - stream.Position();
  content_.Seek(0, TRukSeekOrigin::End);
  // The offset is the content size before the copy, so an empty entry still gets a valid offset.
  item.Offset = content_.Position();
  if (item.Size > 0) content_.CopyFrom(stream, item.Size);
  fileTable_.Add(std::move(item));
}

void TSetupPackageBuilder::Commit(TRukStream& stream, int level) {
  TContentRestorer restorer(content_);
  std::vector<uint8_t> table = fileTable_.Serialize();
  // PlainSize has 32 bits and TableLength is signed.
  uint64_t plainSize = static_cast<uint64_t>(content_.Size()) + table.size() + 4;
  if (table.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
      plainSize > std::numeric_limits<uint32_t>::max())
    throw ERukInvalidOperation(u"Package content exceeds 4 GiB");
  content_.Seek(0, TRukSeekOrigin::End);
  content_.WriteBuffer(table.data(), table.size());
  uint8_t tableLength[4];
  StoreLittleEndian32(tableLength, static_cast<uint32_t>(table.size()));
  content_.WriteBuffer(tableLength, sizeof tableLength);

  uint8_t header[kSetupPackageHeaderSize];
  std::copy(std::begin(kSetupPackageMagic), std::end(kSetupPackageMagic), header);
  StoreLittleEndian32(header + 4, rukChecksum(content_.Memory(), static_cast<size_t>(plainSize)));
  StoreLittleEndian32(header + 8, static_cast<uint32_t>(plainSize));
  stream.WriteBuffer(header, sizeof header);

  // A new cipher per Commit restarts the key stream, which is what the reader expects when it
  // creates its own cipher the same way.
  TRC4 cipher(key_.data(), key_.size());
  // Writing the table left the position at the end, and the compressor reads from the current
  // position.
  content_.SetPosition(0);
  TRukProgressStream source(content_, progress_);
  LzmaCompress(source, stream, level,
               [&cipher](uint8_t* block, int32_t length) { cipher.Transform(block, static_cast<size_t>(length)); });
}

void TSetupPackageBuilder::SaveToFile(const std::u16string& fileName, int level) {
  TRukBufferedFileStream file(fileName, fmCreate);
  Commit(file, level);
  file.Flush();
}
