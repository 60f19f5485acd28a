/*
 * Decodes non-bitmap pictures through GDI+. The code reads the rest of the stream into memory (at
 * most 1 GiB), wraps those bytes in a memory IStream, and lets GDI+ decode them. It then copies
 * the pixels, locked as 32-bit ARGB or premultiplied ARGB depending on the source format. Each
 * failure returns false. After the bytes have been read, the stream stays advanced even when
 * decoding fails.
 */
#include "Ruk/UI/Graphics/PictureDecoder.h"

#include <windows.h>
#include <objidl.h>
#include <shlwapi.h>
#include <gdiplus.h>

#include <mutex>

#include "Ruk/UI/Graphics/PixelBuffer.h"

namespace {
// GDI+ stays started for the rest of the process once a picture needed it.
bool StartImaging() {
  static std::once_flag once;
  static bool started = false;
  // Startup runs once even under concurrent calls. A failed startup is remembered, so later calls
  // return false without retrying.
  std::call_once(once, [] {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    started = Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
  });
  return started;
}

// Owns one reference to an IStream and releases it on destruction.
class TComStream {
 public:
  explicit TComStream(IStream* stream) : stream_(stream) {}
  ~TComStream() {
    if (stream_) stream_->Release();
  }
  TComStream(const TComStream&) = delete;
  TComStream& operator=(const TComStream&) = delete;
  IStream* Get() const { return stream_; }

 private:
  IStream* stream_;
};
}  // namespace

bool rukDecodePlatformPicture(TRukStream& stream, TRukDecodedPicture& picture) {
  if (!StartImaging()) return false;
  int64_t size = stream.Size() - stream.Position();
  // The size limit is checked before allocating the buffer.
  if (size <= 0 || size > (int64_t{1} << 30)) return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  stream.ReadBuffer(bytes.data(), bytes.size());
  // memory is declared before bitmap, so it is destroyed after it and the stream outlives the
  // Bitmap that reads from it.
  TComStream memory(SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size())));
  if (!memory.Get()) return false;
  Gdiplus::Bitmap bitmap(memory.Get());
  if (bitmap.GetLastStatus() != Gdiplus::Ok) return false;
  UINT width = bitmap.GetWidth(), height = bitmap.GetHeight();
  // These are the same side limits that rukDecodeBitmap and TRukPixelBuffer apply.
  if (width == 0 || height == 0 || width > kRukMaxPictureSide || height > kRukMaxPictureSide) return false;
  Gdiplus::PixelFormat format = bitmap.GetPixelFormat();
  picture.HasAlphaChannel = Gdiplus::IsAlphaPixelFormat(format);
  picture.Premultiplied = (format & PixelFormatPAlpha) != 0;
  Gdiplus::Rect area(0, 0, static_cast<INT>(width), static_cast<INT>(height));
  Gdiplus::BitmapData data{};
  // A premultiplied source is locked premultiplied, and Premultiplied tells the caller which form
  // Pixels holds.
  Gdiplus::PixelFormat wanted = picture.Premultiplied ? PixelFormat32bppPARGB : PixelFormat32bppARGB;
  if (bitmap.LockBits(&area, Gdiplus::ImageLockModeRead, wanted, &data) != Gdiplus::Ok) return false;
  picture.Width = static_cast<int32_t>(width);
  picture.Height = static_cast<int32_t>(height);
  picture.Pixels.resize(static_cast<size_t>(width) * height);
  for (UINT y = 0; y < height; ++y) {
    // Rows are addressed through Stride, which may exceed width * 4.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(data.Scan0) + y * data.Stride);
    std::copy(row, row + width, picture.Pixels.begin() + static_cast<size_t>(y) * width);
  }
  bitmap.UnlockBits(&data);
  return true;
}
