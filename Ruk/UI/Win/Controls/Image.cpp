/*
 * Decodes picture bytes into a GDI+ bitmap held behind a private Impl and draws it stretched into
 * a rectangle, while TRukImage paints its shared picture over its whole bounds. GDI+ is started
 * once, when the first picture is constructed, and is never shut down.
 */
#include "Ruk/UI/Win/Controls/Image.h"

#include <objidl.h>
#include <shlwapi.h>
// GDI+ wants min/max in scope.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "Ruk/Base/Exceptions.h"

namespace {
// GDI+ lives from the first picture to the end of the process.
void EnsureGdiplus() {
  // The static's initializer runs once per process, so later calls only read the stored token.
  static ULONG_PTR token = [] {
    ULONG_PTR t = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&t, &input, nullptr);
    return t;
  }();
  (void)token;
}
}  // namespace

struct TRukPicture::Impl {
  std::unique_ptr<Gdiplus::Bitmap> bitmap;
};

TRukPicture::TRukPicture(const std::vector<uint8_t>& bytes) : impl_(std::make_unique<Impl>()) {
  EnsureGdiplus();
  // SHCreateMemStream copies the bytes into the stream, so the vector need not outlive the bitmap;
  // the Release below drops only this function's reference.
  IStream* stream = SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size()));
  if (!stream) throw ERukException(u"Cannot read the picture");
  impl_->bitmap.reset(Gdiplus::Bitmap::FromStream(stream));
  stream->Release();
  // FromStream can give null or a bitmap with an error status; in either case the throw leaves no
  // half-made picture, because the unique_ptr frees impl_.
  if (!impl_->bitmap || impl_->bitmap->GetLastStatus() != Gdiplus::Ok)
    throw ERukException(u"The picture cannot be decoded");
}

TRukPicture::~TRukPicture() = default;

int TRukPicture::Width() const { return static_cast<int>(impl_->bitmap->GetWidth()); }
int TRukPicture::Height() const { return static_cast<int>(impl_->bitmap->GetHeight()); }

void TRukPicture::Draw(HDC dc, const RECT& target) const {
  Gdiplus::Graphics graphics(dc);
  // Bicubic interpolation with a half-pixel offset keeps edges from shifting by half a pixel when
  // the picture is stretched to the target.
  graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  graphics.DrawImage(impl_->bitmap.get(), static_cast<INT>(target.left), static_cast<INT>(target.top),
                     static_cast<INT>(target.right - target.left), static_cast<INT>(target.bottom - target.top));
}

void TRukImage::Paint(HDC dc) {
  // A control without a picture paints nothing.
  if (!picture_) return;
  RECT r{0, 0, BoundsRect().Width(), BoundsRect().Height()};
  picture_->Draw(dc, r);
}
