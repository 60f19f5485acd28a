/*
 * Owns its own copy of each added icon and destroys all of them in Clear and in the destructor.
 */
#include "Ruk/UI/Win/Controls/ImageList.h"

TRukImageList::~TRukImageList() { Clear(); }

int TRukImageList::Add(HICON icon) {
  // A null icon or a failed copy returns -1 and leaves the list unchanged.
  HICON copy = icon ? CopyIcon(icon) : nullptr;
  if (!copy) return -1;
  icons_.push_back(copy);
  return Count() - 1;
}

void TRukImageList::Draw(HDC dc, int index, int x, int y, int pixels) const {
  if (index < 0 || index >= Count()) return;
  DrawIconEx(dc, x, y, icons_[static_cast<size_t>(index)], pixels, pixels, 0, nullptr, DI_NORMAL);
}

void TRukImageList::Clear() {
  for (HICON icon : icons_) DestroyIcon(icon);
  icons_.clear();
}
