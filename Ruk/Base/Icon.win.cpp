/*
 * Windows icon loading: parses the icon directory, picks the image nearest to the wanted width,
 * and builds an HICON from that image's bytes. The object owns the handle until Clear runs, which
 * also happens on destruction.
 */
#include "Ruk/Base/Icon.h"

#include <windows.h>

#include "Ruk/Base/IconFile.h"

namespace {
// The format version argument passed to CreateIconFromResourceEx.
constexpr DWORD kIconFormatVersion = 0x00030000;
}

void TRukIcon::Clear() {
  if (handle_) DestroyIcon(static_cast<HICON>(handle_));
  handle_ = nullptr;
  width_ = height_ = 0;
}

bool TRukIcon::LoadFromBytes(const std::vector<uint8_t>& bytes, int wantedSize) {
  // Clearing first means every failure path below leaves the icon empty.
  Clear();
  std::vector<TRukIconImage> images = rukReadIconDirectory(bytes.data(), bytes.size());
  if (images.empty()) return false;
  // The directory reader has already checked that Offset and Size lie inside `bytes`, so the copy
  // below stays in range.
  const TRukIconImage& image = rukChooseIconImage(images, wantedSize);
  // The loader takes a writable pointer but does not write; a copy keeps the caller's bytes const.
  std::vector<uint8_t> data(bytes.begin() + static_cast<ptrdiff_t>(image.Offset),
                            bytes.begin() + static_cast<ptrdiff_t>(image.Offset + image.Size));
  HICON icon = CreateIconFromResourceEx(data.data(), static_cast<DWORD>(data.size()), TRUE, kIconFormatVersion,
                                        image.Width, image.Height, LR_DEFAULTCOLOR);
  if (!icon) return false;
  handle_ = icon;
  width_ = image.Width;
  height_ = image.Height;
  return true;
}
