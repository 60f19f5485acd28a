/*
 * Opens a package by reading the header's magic, checksum and plain size, then decompresses the
 * RC4-transformed LZMA data into content_. It checks the result's size and checksum over the whole
 * plain content and loads the file table from its end. Each constructor funnels into ReadFrom;
 * Exists and Extract then answer from the table and copy from content_.
 */
#include "setup/core/package/SetupPackageReader.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "Ruk/Base/Compression/Lzma.h"
#include "Ruk/Base/Crypto/Checksum.h"
#include "Ruk/Base/Crypto/RC4.h"

TSetupPackageReader::TSetupPackageReader(TRukStream& source) { ReadFrom(source); }

TSetupPackageReader::TSetupPackageReader(const std::u16string& fileName) {
  TRukBufferedFileStream file(fileName, fmOpenRead | fmShareDenyNone);
  ReadFrom(file);
}

void TSetupPackageReader::ReadFrom(TRukStream& source) {
  uint8_t header[kSetupPackageHeaderSize];
  source.ReadBuffer(header, sizeof header);
  if (std::memcmp(header, kSetupPackageMagic, sizeof kSetupPackageMagic) != 0) throw ESetupPackageReadError();
  uint32_t checksum = LoadLittleEndian32(header + 4);
  uint32_t plainSize = LoadLittleEndian32(header + 8);

  // The content is expanded once into a buffer of its announced size.
  try {
    // A damaged header can announce any size up to 4 GiB; a failed allocation is reported as a
    // damaged package.
    content_.Bytes().reserve(plainSize);
  } catch (const std::bad_alloc&) {
    throw ESetupPackageReadError();
  } catch (const std::length_error&) {
    throw ESetupPackageReadError();
  }
  // The key comes from the fixed seed, so only packages built with a seed giving the same key
  // decode correctly.
  auto key = SetupPackageKey(kSetupPackageSeed);
  TRC4 cipher(key.data(), key.size());
  LzmaDecompress(source, content_, plainSize,
                 [&cipher](uint8_t* block, int32_t length) { cipher.Transform(block, static_cast<size_t>(length)); });

  content_.SetPosition(0);
  // The decompressor may stop short of the announced size; less data means a damaged package.
  if (content_.Size() != plainSize) throw ESetupPackageReadError();
  if (rukChecksum(content_.Memory(), plainSize) != checksum) throw ESetupPackageReadError();
  fileTable_.LoadFromContent(content_.Memory(), plainSize);
}

bool TSetupPackageReader::Exists(std::u16string_view name) const {
  const TSetupPackageFileTableItem* entry;
  return fileTable_.Find(name, entry);
}

bool TSetupPackageReader::Extract(std::u16string_view name, std::unique_ptr<TRukMemoryStream>& stream) const {
  const TSetupPackageFileTableItem* entry;
  if (!fileTable_.Find(name, entry)) return false;
  // LoadFromContent already bounded Offset and Size by the plain size, so this range lies inside
  // content_.
  const uint8_t* begin = content_.Memory() + entry->Offset;
  stream = std::make_unique<TRukMemoryStream>(std::vector<uint8_t>(begin, begin + entry->Size));
  return true;
}
