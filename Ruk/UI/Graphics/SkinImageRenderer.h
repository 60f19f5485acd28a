#pragma once
// The one renderer shared by every skin image of the process: it exists while
// at least one skin image exists and serialises drawing through its lock.
#include <cstdint>
#include <functional>
#include <vector>

#include "Ruk/UI/Graphics/Geometry.h"
#include "Ruk/UI/Graphics/SkinImageRendererLock.h"

class TRukSkinImage;
struct TRukSkinImageDrawOp;

class TRukSkinImageRenderer {
 public:
  static void Attach();  // a skin image was created
  static void Detach();  // a skin image was destroyed
  static TRukSkinImageRenderer* Instance();

  ~TRukSkinImageRenderer();
  TRukRendererLock& Lock() { return lock_; }

#ifdef _WIN32
  // Draws the steps onto `dc` with a constant opacity; enters and leaves the
  // lock around the whole drawing.
  void Render(void* dc, TRukSkinImage& image, const std::vector<TRukSkinImageDrawOp>& ops, uint8_t opacity);
#endif

 private:
  TRukSkinImageRenderer() = default;
  TRukRendererLock lock_;
  void* memoryDC_ = nullptr;  // created on first use
  std::function<void()> releasePlatform_;
};
