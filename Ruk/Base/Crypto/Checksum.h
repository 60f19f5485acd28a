#pragma once
// The packages' 32-bit checksum: CRC with polynomial 0x04C11DB7, most
// significant bit first, initial value 0, no final XOR (CRC-32/POSIX without
// its final inversion). "123456789" gives 0x89A1897F.
#include <cstddef>
#include <cstdint>

// Continues `crc` over the bytes; start with 0.
uint32_t rukChecksum(const void* data, size_t length, uint32_t crc = 0);
