#pragma once
// RC4 as published: key scheduling over the key repeated to 256 bytes and the
// keystream from its first byte, applied by XOR. One state serves a whole
// stream of blocks.
#include <cstddef>
#include <cstdint>

class TRC4 {
 public:
  TRC4(const uint8_t* key, size_t keyLength);
  // XORs the next `length` keystream bytes into the block.
  void Transform(uint8_t* block, size_t length);

 private:
  uint8_t state_[256];
  uint8_t i_ = 0;
  uint8_t j_ = 0;
};
