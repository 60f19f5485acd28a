#include "Ruk/Base/Crypto/RC4.h"

#include <utility>

TRC4::TRC4(const uint8_t* key, size_t keyLength) {
  for (int n = 0; n < 256; ++n) state_[n] = static_cast<uint8_t>(n);
  uint8_t j = 0;
  for (int n = 0; n < 256; ++n) {
    j = static_cast<uint8_t>(j + state_[n] + key[n % keyLength]);
    std::swap(state_[n], state_[j]);
  }
}

void TRC4::Transform(uint8_t* block, size_t length) {
  // Indexes in registers and a local pointer let the compiler keep the loop
  // free of stores to the members.
  uint8_t i = i_, j = j_;
  uint8_t* s = state_;
  for (size_t n = 0; n < length; ++n) {
    i = static_cast<uint8_t>(i + 1);
    uint8_t si = s[i];
    j = static_cast<uint8_t>(j + si);
    uint8_t sj = s[j];
    s[i] = sj;
    s[j] = si;
    block[n] ^= s[static_cast<uint8_t>(si + sj)];
  }
  i_ = i;
  j_ = j;
}
