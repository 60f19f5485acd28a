/*
 * Converts bytes to two lowercase hex digits each and back. The decoder accepts either case and
 * changes its output only on full success.
 */
#include "Ruk/Base/Hex.h"

namespace {
int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}
}  // namespace

std::u16string rukBytesToHex(const uint8_t* bytes, size_t count) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  // The string is pre-sized so each byte fills exactly two positions; for example, 0x3C gives
  // "3c".
  std::u16string hex(count * 2, u'0');
  for (size_t i = 0; i < count; ++i) {
    hex[2 * i] = kDigits[bytes[i] >> 4];
    hex[2 * i + 1] = kDigits[bytes[i] & 15];
  }
  return hex;
}

bool rukTryHexToBytes(std::u16string_view hex, std::vector<uint8_t>& bytes) {
  if (hex.size() % 2 != 0) return false;
  // Decodes into a local vector and moves it into `bytes` only after every pair parsed, so `bytes`
  // is untouched on failure. Empty input yields an empty vector and true.
  std::vector<uint8_t> decoded(hex.size() / 2);
  for (size_t i = 0; i < decoded.size(); ++i) {
    int high = HexDigit(hex[2 * i]), low = HexDigit(hex[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    decoded[i] = static_cast<uint8_t>(high << 4 | low);
  }
  bytes = std::move(decoded);
  return true;
}
