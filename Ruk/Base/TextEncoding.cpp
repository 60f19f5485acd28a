/*
 * Turns settings-file bytes into UTF-16 text and back for the encoding a TRukTextEncoding names,
 * and recognises the byte order mark at the start of a file. UTF-16 in either byte order is
 * converted here by copying and, for big-endian, swapping bytes. UTF-8 decoding and code-page
 * conversion go to the platform's system decode and encode functions, while UTF-8 encoding uses
 * rukToUtf8.
 */
#include "Ruk/Base/TextEncoding.h"

#include <cstring>

#include "Ruk/Base/DefaultCodePage.h"
#include "Ruk/Base/Platform/SystemText.h"
#include "Ruk/Base/Strings.h"

namespace {
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

// Both target platforms are little-endian, so UTF-16LE is a plain copy.
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  // Halving rounds down, so an odd last byte is dropped.
  std::u16string text(bytes.size() / 2, u'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * 2);
  // The memcpy copied native little-endian units, so big-endian input needs its two bytes swapped
  // in each unit.
  if (bigEndian)
    for (auto& c : text) c = static_cast<char16_t>((c >> 8) | (c << 8));
  return text;
}

std::string EncodeUtf16(std::u16string_view text, bool bigEndian) {
  std::string bytes(text.size() * 2, '\0');
  std::memcpy(bytes.data(), text.data(), bytes.size());
  if (bigEndian)
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return bytes;
}
}  // namespace

// Reads the default code page at the time of the call; later changes do not affect the returned
// value.
TRukTextEncoding TRukTextEncoding::DefaultCodePage() { return CodePage(rukDefaultCodePage()); }

// The returned views point at constants, so they stay valid after the encoding object is gone.
std::string_view TRukTextEncoding::Preamble() const {
  switch (kind_) {
    case Kind::UTF8: return kUtf8Mark;
    case Kind::UTF16LE: return kUtf16LEMark;
    case Kind::UTF16BE: return kUtf16BEMark;
    case Kind::CodePage: break;
  }
  return {};
}

// UTF-16 decoding always succeeds. UTF-8 and code pages can fail when the system decoder rejects
// the bytes.
bool TRukTextEncoding::TryDecode(std::string_view bytes, std::u16string& text) const {
  switch (kind_) {
    case Kind::UTF16LE: text = DecodeUtf16(bytes, false); return true;
    case Kind::UTF16BE: text = DecodeUtf16(bytes, true); return true;
    // Decoded through the system with UTF-8's code page, the same number UTF8() stores.
    case Kind::UTF8: return rukSystemDecode(65001, bytes, text);
    case Kind::CodePage: break;
  }
  return rukSystemDecode(codePage_, bytes, text);
}

std::string TRukTextEncoding::Encode(std::u16string_view text) const {
  switch (kind_) {
    case Kind::UTF16LE: return EncodeUtf16(text, false);
    case Kind::UTF16BE: return EncodeUtf16(text, true);
    case Kind::UTF8: return rukToUtf8(text);  // a lone surrogate becomes U+FFFD
    case Kind::CodePage: break;
  }
  return rukSystemEncode(codePage_, text);
}

// The three marks do not share a prefix, so the order of the tests does not matter. encoding and
// markLength are left untouched when there is no mark.
bool rukDetectByteOrderMark(std::string_view bytes, TRukTextEncoding& encoding, size_t& markLength) {
  if (bytes.starts_with(kUtf8Mark)) {
    encoding = TRukTextEncoding::UTF8();
  } else if (bytes.starts_with(kUtf16LEMark)) {
    encoding = TRukTextEncoding::UTF16LE();
  } else if (bytes.starts_with(kUtf16BEMark)) {
    encoding = TRukTextEncoding::UTF16BE();
  } else {
    return false;
  }
  // The length is taken from Preamble, so it always matches what Encode's callers would write
  // back.
  markLength = encoding.Preamble().size();
  return true;
}
