#pragma once
// Byte blocks as text: two lowercase hexadecimal digits per byte, no
// separators.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

std::u16string rukBytesToHex(const uint8_t* bytes, size_t count);
// False for an odd number of digits or any character other than 0-9, a-f, A-F.
bool rukTryHexToBytes(std::u16string_view hex, std::vector<uint8_t>& bytes);
