#pragma once
// Dormant pixels: the zlib stream of a picture's pixel bytes together with the
// alpha format and premultiplied flag the pixels had when packed.
#include <cstddef>
#include <cstdint>
#include <vector>

enum class TRukAlphaFormat { Undetermined, None, WithAlpha };

// The process-wide compression of written and dormant skin images.
enum class TRukImageCompression { None, Fastest, Default, Maximum };
TRukImageCompression rukSkinImageCompression();
void rukSetSkinImageCompression(TRukImageCompression value);

class TRukSkinImageBitsStorage {
 public:
  TRukSkinImageBitsStorage(std::vector<uint8_t> block, TRukAlphaFormat alphaFormat, bool premultiplied)
      : block_(std::move(block)), alphaFormat_(alphaFormat), premultiplied_(premultiplied) {}

  // Packs pixel bytes at the level of the compression setting.
  static TRukSkinImageBitsStorage Pack(const void* pixels, size_t byteCount, TRukAlphaFormat alphaFormat,
                                       bool premultiplied);
  // Inflates into exactly byteCount bytes; any other length is
  // "Dormant data has been corrupted".
  void Unpack(void* pixels, size_t byteCount) const;

  const std::vector<uint8_t>& Block() const { return block_; }
  TRukAlphaFormat AlphaFormat() const { return alphaFormat_; }
  // Settling an undetermined format names what the same bytes are.
  void SetAlphaFormat(TRukAlphaFormat alphaFormat) { alphaFormat_ = alphaFormat; }
  bool Premultiplied() const { return premultiplied_; }
  bool operator==(const TRukSkinImageBitsStorage&) const = default;

 private:
  std::vector<uint8_t> block_;
  TRukAlphaFormat alphaFormat_;
  bool premultiplied_;
};
