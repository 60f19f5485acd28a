/*
 * Converts between bytes and standard Base64 text with "=" padding. Encoding turns each group of
 * three bytes into four alphabet characters. Decoding gathers six-bit digits into a 24-bit group
 * and emits three bytes for every four digits, then one or two bytes for a trailing partial group.
 */
#include "Ruk/UI/Skins/Base64.h"

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet: returns a digit's index there, or -1 for any character outside it.
int DigitValue(char16_t c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

std::string rukBase64Encode(const std::vector<uint8_t>& bytes) {
  std::string out;
  // Four characters per started group of three bytes, so 4 bytes reserve 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t group = bytes[i] << 16;
    if (i + 1 < bytes.size()) group |= bytes[i + 1] << 8;
    if (i + 2 < bytes.size()) group |= bytes[i + 2];
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    // A final group of a single byte, e.g. 0x4D alone, yields only two digits "TQ", and both
    // remaining slots become "=", giving "TQ==".
    out += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
  }
  return out;
}

std::optional<std::vector<uint8_t>> rukBase64Decode(std::u16string_view text) {
  std::vector<uint8_t> out;
  uint32_t group = 0;
  int digits = 0, padding = 0;
  for (char16_t c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    int value = DigitValue(c);
    // A digit that comes after any "=" makes the whole text invalid.
    if (value < 0 || padding > 0) return std::nullopt;
    group = (group << 6) | static_cast<uint32_t>(value);
    if (++digits == 4) {
      out.push_back(static_cast<uint8_t>(group >> 16));
      out.push_back(static_cast<uint8_t>(group >> 8));
      out.push_back(static_cast<uint8_t>(group));
      group = 0;
      digits = 0;
    }
  }
  // A single leftover digit holds only six bits, too few for a byte; more than two "=" signs also
  // fail.
  if (digits == 1 || padding > 2) return std::nullopt;
  // Two leftover digits hold 12 bits: the top eight form a byte and the low four are dropped.
  if (digits == 2) out.push_back(static_cast<uint8_t>(group >> 4));
  if (digits == 3) {
    out.push_back(static_cast<uint8_t>(group >> 10));
    out.push_back(static_cast<uint8_t>(group >> 2));
  }
  return out;
}
