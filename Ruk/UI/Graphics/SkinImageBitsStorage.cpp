/*
 * Compresses and inflates pixel bytes with zlib at a process-wide level held in an atomic. Zlib
 * failures become ERukSkinImageException carrying zlib's message, and inflating to the wrong
 * length counts as corrupted data.
 */
#include "Ruk/UI/Graphics/SkinImageBitsStorage.h"

#include <zlib.h>

#include <atomic>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Graphics/SkinImageException.h"

namespace {
std::atomic<TRukImageCompression> gCompression{TRukImageCompression::Fastest};

int ZlibLevel(TRukImageCompression compression) {
  switch (compression) {
    case TRukImageCompression::None: return 0;
    case TRukImageCompression::Fastest: return 1;
    case TRukImageCompression::Default: return Z_DEFAULT_COMPRESSION;
    case TRukImageCompression::Maximum: return 9;
  }
  // Fallback level for values outside the enum.
  return 1;
}

[[noreturn]] void RaiseZlib(int code) {
  throw ERukSkinImageException(u"Compression error: " + rukFromUtf8(zError(code)));
}

constexpr size_t kGrowStep = 256;
}  // namespace

TRukImageCompression rukSkinImageCompression() { return gCompression.load(); }
void rukSetSkinImageCompression(TRukImageCompression value) { gCompression.store(value); }

TRukSkinImageBitsStorage TRukSkinImageBitsStorage::Pack(const void* pixels, size_t byteCount,
                                                        TRukAlphaFormat alphaFormat, bool premultiplied) {
  z_stream z{};
  int code = deflateInit(&z, ZlibLevel(rukSkinImageCompression()));
  if (code != Z_OK) RaiseZlib(code);
  // Start near the size that picture data usually packs to, grow in small steps.
  std::vector<uint8_t> out(byteCount / 2 + 12 + (byteCount <= 99 ? byteCount / 3 : 0));
  z.next_in = static_cast<Bytef*>(const_cast<void*>(pixels));
  z.avail_in = static_cast<uInt>(byteCount);
  for (;;) {
    // With Z_FINISH, deflate returns Z_OK or Z_BUF_ERROR while it still needs room, so a full
    // buffer grows by one step and the loop tries again.
    if (z.total_out == out.size()) out.resize(out.size() + kGrowStep);
    z.next_out = out.data() + z.total_out;
    z.avail_out = static_cast<uInt>(out.size() - z.total_out);
    code = deflate(&z, Z_FINISH);
    if (code == Z_STREAM_END) break;
    if (code != Z_OK && code != Z_BUF_ERROR) {
      deflateEnd(&z);
      RaiseZlib(code);
    }
  }
  size_t length = z.total_out;
  deflateEnd(&z);
  out.resize(length);
  // Shrinks only when the slack exceeds one growth step.
  if (out.capacity() - length > kGrowStep) out.shrink_to_fit();
  return TRukSkinImageBitsStorage(std::move(out), alphaFormat, premultiplied);
}

// A single inflate call into exactly byteCount bytes; anything short of a complete stream filling
// the buffer exactly is rejected.
void TRukSkinImageBitsStorage::Unpack(void* pixels, size_t byteCount) const {
  z_stream z{};
  int code = inflateInit(&z);
  if (code != Z_OK) RaiseZlib(code);
  z.next_in = const_cast<Bytef*>(block_.data());
  z.avail_in = static_cast<uInt>(block_.size());
  z.next_out = static_cast<Bytef*>(pixels);
  z.avail_out = static_cast<uInt>(byteCount);
  code = inflate(&z, Z_FINISH);
  size_t produced = z.total_out;
  inflateEnd(&z);
  if (code == Z_DATA_ERROR || code == Z_MEM_ERROR || code == Z_STREAM_ERROR) RaiseZlib(code);
  // A stream that ends early, or still has output once the picture is full, is damaged.
  if (code != Z_STREAM_END || produced != byteCount) throw ERukSkinImageException(u"Dormant data has been corrupted");
}
