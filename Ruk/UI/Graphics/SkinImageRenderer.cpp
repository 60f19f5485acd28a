/*
 * Counts live skin images under one mutex: the first Attach creates the shared renderer and the
 * last Detach destroys it. Instance returns null while no image is attached.
 */
#include "Ruk/UI/Graphics/SkinImageRenderer.h"

#include <memory>
#include <mutex>

namespace {
std::mutex gRendererMutex;
int gImageCount = 0;
std::unique_ptr<TRukSkinImageRenderer> gRenderer;
}  // namespace

void TRukSkinImageRenderer::Attach() {
  std::lock_guard<std::mutex> guard(gRendererMutex);
  if (gImageCount++ == 0) gRenderer.reset(new TRukSkinImageRenderer());
}

void TRukSkinImageRenderer::Detach() {
  std::lock_guard<std::mutex> guard(gRendererMutex);
  if (--gImageCount == 0) gRenderer.reset();
}

TRukSkinImageRenderer* TRukSkinImageRenderer::Instance() { return gRenderer.get(); }

TRukSkinImageRenderer::~TRukSkinImageRenderer() {
  if (releasePlatform_) releasePlatform_();
}
