// Drawing skin images onto a device context.
#include <windows.h>

#include "Ruk/UI/Graphics/SkinImage.h"
#include "Ruk/UI/Graphics/SkinImageRenderer.h"

namespace {
// A memory DC with the layer bitmap selected; the destructor reselects the previous object before
// deleting the DC.
class TLayerDC {
 public:
  explicit TLayerDC(void* bitmap) : dc_(CreateCompatibleDC(nullptr)) {
    old_ = SelectObject(dc_, static_cast<HBITMAP>(bitmap));
  }
  ~TLayerDC() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  TLayerDC(const TLayerDC&) = delete;
  TLayerDC& operator=(const TLayerDC&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};
}  // namespace

void TRukSkinImage::Draw(HDC dc, const TRukRect& target, int32_t frameIndex) {
  Draw(dc, target, frameIndex, true, 255);
}

// Direct drawing or full opacity renders straight onto the target DC; otherwise the image is
// composed on a layer and blended once.
void TRukSkinImage::Draw(HDC dc, const TRukRect& target, int32_t frameIndex, bool direct, uint8_t opacity) {
  if (Empty() || target.IsEmpty()) return;
  RECT visible{target.Left, target.Top, target.Right, target.Bottom};
  // Nothing is prepared when the target lies wholly outside the DC's clip region.
  if (!RectVisible(dc, &visible)) return;
  std::vector<TRukSkinImageDrawOp> ops = PrepareDraw(target, frameIndex);
  if (ops.empty()) return;
  TRukSkinImageRenderer* renderer = TRukSkinImageRenderer::Instance();
  if (direct || opacity == 255) {
    renderer->Render(dc, *this, ops, opacity);
    return;
  }
  // Through a layer: the canvas under the rectangle, with the image drawn on
  // it at full opacity, blended back once with the opacity.
  TRukPixelBuffer layer(target.Width(), target.Height());
  TLayerDC layerDC(layer.Handle());
  // Copies what lies under the target so the image's blended parts compose over the real
  // background.
  BitBlt(layerDC.Get(), 0, 0, target.Width(), target.Height(), dc, target.Left, target.Top, SRCCOPY);
  // Shifts the steps from DC coordinates to the layer's origin.
  for (TRukSkinImageDrawOp& op : ops) op.Target = rukRectOffset(op.Target, -target.Left, -target.Top);
  renderer->Render(layerDC.Get(), *this, ops, 255);
  // Makes GDI finish drawing into the layer before it is used as a blend source.
  GdiFlush();
  // Constant opacity only; per-pixel alpha is ignored because the layer already holds the composed
  // result.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, 0};
  GdiAlphaBlend(dc, target.Left, target.Top, target.Width(), target.Height(), layerDC.Get(), 0, 0, target.Width(),
                target.Height(), blend);
}
