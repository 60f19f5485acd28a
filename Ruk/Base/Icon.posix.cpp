#include "Ruk/Base/Icon.h"

// Without a platform icon loader there is never an icon to hold.
void TRukIcon::Clear() {
  handle_ = nullptr;
  width_ = height_ = 0;
}

bool TRukIcon::LoadFromBytes(const std::vector<uint8_t>&, int) {
  Clear();
  return false;
}
