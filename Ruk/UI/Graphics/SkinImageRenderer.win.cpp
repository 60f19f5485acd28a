/*
 * Draws a skin image's list of draw ops onto a GDI device context. Render holds the renderer lock
 * for the whole call, creates its memory DC on first use, selects the image's bitmap into it and
 * sends each op to Fill, Tile, Copy or Blend. Ops that are opaque at full opacity go through
 * BitBlt or StretchBlt. The rest go through GdiAlphaBlend with the constant opacity, and with
 * per-pixel alpha when the image has an alpha channel. The small RAII classes restore the bitmap
 * selection, delete temporary DCs and leave the lock on every exit path.
 */
#include "Ruk/UI/Graphics/SkinImageRenderer.h"

#include <windows.h>

#include "Ruk/UI/Graphics/PixelBuffer.h"
#include "Ruk/UI/Graphics/SkinImage.h"

namespace {
// A memory device context with one bitmap selected for its lifetime.
class TSelectedBitmap {
 public:
  // The previously selected object is kept and put back on destruction, so the bitmap does not
  // stay selected in the DC.
  TSelectedBitmap(HDC dc, void* bitmap) : dc_(dc), old_(SelectObject(dc, static_cast<HBITMAP>(bitmap))) {}
  ~TSelectedBitmap() { SelectObject(dc_, old_); }
  TSelectedBitmap(const TSelectedBitmap&) = delete;
  TSelectedBitmap& operator=(const TSelectedBitmap&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

class TMemoryDC {
 public:
  TMemoryDC() : dc_(CreateCompatibleDC(nullptr)) {}
  ~TMemoryDC() {
    if (dc_) DeleteDC(dc_);
  }
  TMemoryDC(const TMemoryDC&) = delete;
  TMemoryDC& operator=(const TMemoryDC&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

class TLockScope {
 public:
  explicit TLockScope(TRukRendererLock& lock) : lock_(lock) { lock_.Enter(); }
  ~TLockScope() { lock_.Leave(); }

 private:
  TRukRendererLock& lock_;
};

// Above this many tiles, a translucent tile op is composed into one layer and blended once instead
// of once per tile.
constexpr size_t kMostSeparateTileBlends = 10;

struct TBlendTarget {
  HDC dc;
  uint8_t opacity;
  bool perPixelAlpha;
};

void Blend(const TBlendTarget& to, const TRukRect& target, HDC source, const TRukRect& from) {
  BLENDFUNCTION blend{AC_SRC_OVER, 0, to.opacity, static_cast<BYTE>(to.perPixelAlpha ? AC_SRC_ALPHA : 0)};
  GdiAlphaBlend(to.dc, target.Left, target.Top, target.Width(), target.Height(), source, from.Left, from.Top,
                from.Width(), from.Height(), blend);
}

void Copy(HDC dc, const TRukRect& target, HDC source, const TRukRect& from) {
  if (target.Width() == from.Width() && target.Height() == from.Height()) {
    BitBlt(dc, target.Left, target.Top, target.Width(), target.Height(), source, from.Left, from.Top, SRCCOPY);
    return;
  }
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, target.Left, target.Top, target.Width(), target.Height(), source, from.Left, from.Top, from.Width(),
             from.Height(), SRCCOPY);
}

void Fill(const TBlendTarget& to, const TRukSkinImageDrawOp& op) {
  // An opaque colour at full opacity is filled directly; Color holds red in bits 16 to 23, green
  // in 8 to 15 and blue in 0 to 7.
  if (op.Opaque && to.opacity == 255) {
    HBRUSH brush = CreateSolidBrush(RGB((op.Color >> 16) & 0xFF, (op.Color >> 8) & 0xFF, op.Color & 0xFF));
    RECT r{op.Target.Left, op.Target.Top, op.Target.Right, op.Target.Bottom};
    FillRect(to.dc, &r, brush);
    DeleteObject(brush);
    return;
  }
  // Otherwise a single pixel is stretched over the target by the blend; opaque ops force its alpha
  // byte to 0xFF.
  TRukPixelBuffer dot(1, 1);
  dot.Bits()[0] = op.Opaque ? (op.Color | 0xFF000000u) : op.Color;
  TMemoryDC dotDC;
  TSelectedBitmap selected(dotDC.Get(), dot.Handle());
  Blend(to, op.Target, dotDC.Get(), rukRect(0, 0, 1, 1));
}

void Tile(const TBlendTarget& to, const TRukSkinImageDrawOp& op, HDC source, bool copy) {
  std::vector<TRukSkinImagePart> tiles = rukTileParts(op.Target, op.Source);
  if (copy) {
    for (const TRukSkinImagePart& tile : tiles) Copy(to.dc, tile.Target, source, tile.Source);
    return;
  }
  if (tiles.size() <= kMostSeparateTileBlends) {
    for (const TRukSkinImagePart& tile : tiles) Blend(to, tile.Target, source, tile.Source);
    return;
  }
  // Many tiles: compose them once, then blend the whole area in one call.
  TRukPixelBuffer layer(op.Target.Width(), op.Target.Height());
  TMemoryDC layerDC;
  TSelectedBitmap selected(layerDC.Get(), layer.Handle());
  for (const TRukSkinImagePart& tile : tiles)
    Copy(layerDC.Get(), rukRectOffset(tile.Target, -op.Target.Left, -op.Target.Top), source, tile.Source);
  // Flushes queued GDI copies into the layer before the blend reads it.
  GdiFlush();
  Blend(to, op.Target, layerDC.Get(), rukRect(0, 0, op.Target.Width(), op.Target.Height()));
}
}  // namespace

void TRukSkinImageRenderer::Render(void* dc, TRukSkinImage& image, const std::vector<TRukSkinImageDrawOp>& ops,
                                   uint8_t opacity) {
  TLockScope scope(lock_);
  // The memory DC is made once and kept; releasePlatform_ deletes it when the renderer is
  // destroyed.
  if (!memoryDC_) {
    memoryDC_ = CreateCompatibleDC(nullptr);
    releasePlatform_ = [this] { DeleteDC(static_cast<HDC>(memoryDC_)); };
  }
  HDC memoryDC = static_cast<HDC>(memoryDC_);
  GdiFlush();  // the pixels may have changed since the bitmap was last drawn
  TSelectedBitmap selected(memoryDC, image.PixelHandle());
  TBlendTarget to{static_cast<HDC>(dc), opacity, image.AlphaFormat() == TRukAlphaFormat::WithAlpha};
  for (const TRukSkinImageDrawOp& op : ops) {
    // Plain copying replaces blending only when the op is opaque and the call draws at full
    // opacity.
    bool copy = op.Opaque && opacity == 255;
    if (op.Fill)
      Fill(to, op);
    else if (op.Tile)
      Tile(to, op, memoryDC, copy);
    else if (copy)
      Copy(to.dc, op.Target, memoryDC, op.Source);
    else
      Blend(to, op.Target, memoryDC, op.Source);
  }
}
