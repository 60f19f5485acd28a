#pragma once
// Base64 (RFC 4648, with padding) for binary values in skin files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::string rukBase64Encode(const std::vector<uint8_t>& bytes);
// White space is ignored; anything else outside the alphabet is an error.
std::optional<std::vector<uint8_t>> rukBase64Decode(std::u16string_view text);
