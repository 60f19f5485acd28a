/*
 * Implements the byte side of the XML reader. The constructor reads enough bytes to inspect the
 * first four, and Detect picks a decoder from a byte order mark or from how '<' is laid out in
 * bytes. Fill then alternates between ReadMore and the chosen decoder. raw_ holds undecoded bytes
 * between rawPos_ and rawEnd_, and each decoder takes only whole characters, so a sequence cut by
 * a block boundary waits for the next read. SwitchEncoding restarts decoding once, at a byte
 * offset, for text first detected as 8-bit.
 */
#include "Ruk/Base/FileFormats/XML/TextInput.h"

#include <algorithm>
#include <cstring>

#include "Ruk/Base/FileFormats/XML/EncodingNames.h"
#include "Ruk/Base/FileFormats/XML/Types.h"
#include "Ruk/Base/Platform/SystemText.h"

namespace {
// Code pages listed here are decoded by the platform in one call over the rest of the stream
// instead of through a per-byte table.
bool IsMultiByteCodePage(uint32_t codePage) {
  switch (codePage) {
    case 932: case 936: case 949: case 950: case 1361: case 20932: case 20936: case 51932: case 51936:
    case 51949: case 52936: case 54936: case 50220: case 50221: case 50222: case 50225: case 50227:
    case 50229: case 65000:
      return true;
    default:
      return false;
  }
}

[[noreturn]] void Fail(const char16_t* message) { throw ERukXMLException(message); }
}  // namespace

// raw_ starts with room for a block plus a few spare bytes. The loop gets at least four bytes
// unless the stream is shorter, because Detect compares up to four. rawPos_ then skips the byte
// order mark so it never reaches the text.
TRukXMLTextInput::TRukXMLTextInput(TRukStream& stream, std::optional<uint32_t> forcedCodePage)
    : stream_(stream), start_(stream.Position()) {
  raw_.resize(kBlock + 8);
  while (rawEnd_ < 4 && !streamEnd_) ReadMore();
  Detect(forcedCodePage);
  rawPos_ = bomLength_;
}

void TRukXMLTextInput::Detect(std::optional<uint32_t> forcedCodePage) {
  const uint8_t* b = raw_.data();
  auto starts = [&](std::initializer_list<uint8_t> bytes) {
    if (rawEnd_ < bytes.size()) return false;
    return std::equal(bytes.begin(), bytes.end(), b);
  };
  if (forcedCodePage) {
    if (*forcedCodePage == RukCodePageUtf8 && starts({0xEF, 0xBB, 0xBF})) bomLength_ = 3;
    if (*forcedCodePage == RukCodePageUtf16LE && starts({0xFF, 0xFE})) bomLength_ = 2;
    if (!UseCodePage(*forcedCodePage)) Fail(RukXMLRes::NotImplemented);
    return;
  }
  // Four-byte patterns are tested before FF FE, so FF FE 00 00 is refused rather than read as
  // UTF-16LE.
  bool fourByte = starts({0xFF, 0xFE, 0, 0}) || starts({0x3C, 0, 0, 0}) || starts({0, 0x3C, 0, 0}) ||
                  starts({0, 0, 0, 0x3C}) || starts({0, 0, 0x3C, 0}) || starts({0, 0, 0xFE, 0xFF}) ||
                  starts({0, 0, 0xFF, 0xFE});
  if (fourByte || starts({0xFE, 0xFF})) Fail(RukXMLRes::NotImplemented);
  if (starts({0x4C, 0x6F, 0xA7, 0x94})) throw ERukXMLException(RukXMLRes::UnknownEncoding, {u"ebcdic"});
  if (starts({0xFF, 0xFE})) {
    bomLength_ = 2;
    UseCodePage(RukCodePageUtf16LE);
  } else if (starts({0x3C, 0})) {
    UseCodePage(RukCodePageUtf16LE);
  } else if (starts({0, 0x3C})) {
    UseCodePage(RukCodePageUtf16BE);
  } else {
    if (starts({0xEF, 0xBB, 0xBF})) bomLength_ = 3;
    UseCodePage(RukCodePageUtf8);
    switchable_ = true;
  }
}

bool TRukXMLTextInput::UseCodePage(uint32_t codePage) {
  if (codePage == RukCodePageUtf8) {
    decoder_ = TDecoder::Utf8;
  } else if (codePage == RukCodePageUtf16LE) {
    decoder_ = TDecoder::Utf16LE;
  } else if (codePage == RukCodePageUtf16BE) {
    decoder_ = TDecoder::Utf16BE;
  } else if (IsMultiByteCodePage(codePage)) {
    std::u16string probe;
    if (!rukSystemDecode(codePage, "<", probe) || probe != u"<") return false;
    decoder_ = TDecoder::MultiByte;
  } else {
    if (!BuildSingleByteTable(codePage)) return false;
    decoder_ = TDecoder::SingleByte;
  }
  codePage_ = codePage;
  return true;
}

// Each byte value is decoded alone and is usable only when it yields exactly one UTF-16 unit; the
// table is rejected unless '<' maps to '<'.
bool TRukXMLTextInput::BuildSingleByteTable(uint32_t codePage) {
  std::u16string out;
  for (int b = 0; b < 256; ++b) {
    char byte = static_cast<char>(b);
    singleByteValid_[b] = rukSystemDecode(codePage, std::string_view(&byte, 1), out) && out.size() == 1;
    singleByte_[b] = singleByteValid_[b] ? out[0] : 0;
  }
  return singleByteValid_['<'] && singleByte_['<'] == u'<';
}

// Only one switch is allowed. The seek target counts one byte per character after the BOM: with a
// 3-byte BOM and 38 characters before, decoding restarts at start_ + 41. consumed_ is reset to
// that offset so OffsetOf stays relative to start_. invalid_ is cleared because an error found by
// the old decoder need not exist under the new one.
bool TRukXMLTextInput::SwitchEncoding(uint32_t codePage, size_t charsBefore) {
  if (!switchable_ || codePage == codePage_) return true;
  if (!UseCodePage(codePage)) return false;
  switchable_ = false;
  uint64_t offset = bomLength_ + charsBefore;
  stream_.Seek(start_ + static_cast<int64_t>(offset), TRukSeekOrigin::Begin);
  consumed_ = offset;
  rawPos_ = rawEnd_ = 0;
  streamEnd_ = false;
  invalid_ = false;
  return true;
}

// Unread bytes move to the front first. Until kFirstBlock bytes have been taken, only the rest of
// that block is requested: the first call wants 4096 bytes, and if it got 1000, the next wants
// 3096.
size_t TRukXMLTextInput::ReadMore() {
  if (rawPos_ > 0) {
    std::memmove(raw_.data(), raw_.data() + rawPos_, rawEnd_ - rawPos_);
    rawEnd_ -= rawPos_;
    rawPos_ = 0;
  }
  size_t want = consumed_ < kFirstBlock ? static_cast<size_t>(kFirstBlock - consumed_) : kBlock;
  if (raw_.size() < rawEnd_ + want) raw_.resize(rawEnd_ + want);
  size_t n = stream_.Read(raw_.data() + rawEnd_, want);
  rawEnd_ += n;
  consumed_ += n;
  if (n == 0) streamEnd_ = true;
  return n;
}

// A decoder that adds characters and then meets a bad byte returns Added. The loop guard then
// turns the next call into Invalid, so the good text is delivered before the error.
TRukXMLTextInput::TFill TRukXMLTextInput::Fill(std::u16string& chars) {
  while (!invalid_) {
    size_t before = chars.size();
    if (rawPos_ < rawEnd_) Decode(chars);
    if (chars.size() > before) return TFill::Added;
    if (invalid_) break;
    if (streamEnd_) {
      if (rawPos_ < rawEnd_) MarkInvalid(rawPos_);  // a sequence cut off by the end
      return invalid_ ? TFill::Invalid : TFill::End;
    }
    ReadMore();
  }
  return TFill::Invalid;
}

void TRukXMLTextInput::MarkInvalid(size_t rawIndex) {
  invalid_ = true;
  invalidOffset_ = OffsetOf(rawIndex);
}

void TRukXMLTextInput::Decode(std::u16string& chars) {
  switch (decoder_) {
    case TDecoder::Utf8: DecodeUtf8(chars); break;
    case TDecoder::Utf16LE: DecodeUtf16(chars, false); break;
    case TDecoder::Utf16BE: DecodeUtf16(chars, true); break;
    case TDecoder::SingleByte: DecodeSingleByte(chars); break;
    case TDecoder::MultiByte: DecodeMultiByte(chars); break;
  }
}

void TRukXMLTextInput::DecodeUtf8(std::u16string& chars) {
  size_t base = chars.size();
  chars.resize(base + (rawEnd_ - rawPos_));
  char16_t* out = chars.data() + base;
  const uint8_t* p = raw_.data() + rawPos_;
  const uint8_t* end = raw_.data() + rawEnd_;
  while (p < end) {
    uint8_t b = *p;
    if (b < 0x80) {
      *out++ = b;
      ++p;
      continue;
    }
    // Lead bytes 80 to C1 get length 0 and are rejected, which also rules out overlong 2-byte
    // forms; F5 and above fail the test below.
    int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (length == 0 || b > 0xF4) {
      MarkInvalid(p - raw_.data());
      break;
    }
    if (end - p < length) {
      if (streamEnd_) MarkInvalid(p - raw_.data());
      break;  // wait for the rest of the sequence
    }
    uint32_t c = b & (0x7F >> length);
    bool ok = true;
    for (int i = 1; i < length; ++i) {
      ok = ok && (p[i] & 0xC0) == 0x80;
      c = (c << 6) | (p[i] & 0x3F);
    }
    ok = ok && !(length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) &&
         !(length == 4 && (c < 0x10000 || c > 0x10FFFF));
    if (!ok) {
      MarkInvalid(p - raw_.data());
      break;
    }
    // Example: F0 9F 98 80 gives 0x1F600; minus 0x10000 is 0xF600, which splits into 0xD83D and
    // 0xDE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      *out++ = static_cast<char16_t>(0xD800 + (c >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      *out++ = static_cast<char16_t>(c);
    }
    p += length;
  }
  rawPos_ = p - raw_.data();
  chars.resize(out - chars.data());
}

void TRukXMLTextInput::DecodeUtf16(std::u16string& chars, bool bigEndian) {
  // Only whole 2-byte units are taken. An odd last byte stays in raw_, and at the stream's end
  // Fill marks it invalid. Units are copied without checking surrogate pairing.
  size_t units = (rawEnd_ - rawPos_) / 2;
  size_t base = chars.size();
  chars.resize(base + units);
  const uint8_t* p = raw_.data() + rawPos_;
  for (size_t i = 0; i < units; ++i, p += 2)
    chars[base + i] = bigEndian ? static_cast<char16_t>(p[0] << 8 | p[1]) : static_cast<char16_t>(p[1] << 8 | p[0]);
  rawPos_ += units * 2;
}

void TRukXMLTextInput::DecodeSingleByte(std::u16string& chars) {
  size_t base = chars.size();
  chars.resize(base + (rawEnd_ - rawPos_));
  size_t n = 0;
  for (; rawPos_ < rawEnd_; ++rawPos_, ++n) {
    uint8_t b = raw_[rawPos_];
    if (!singleByteValid_[b]) {
      MarkInvalid(rawPos_);
      break;
    }
    chars[base + n] = singleByte_[b];
  }
  chars.resize(base + n);
}

void TRukXMLTextInput::DecodeMultiByte(std::u16string& chars) {
  // A character may straddle any block boundary, so the rest is decoded at once.
  if (!streamEnd_) return;
  std::u16string decoded;
  std::string_view bytes(reinterpret_cast<const char*>(raw_.data() + rawPos_), rawEnd_ - rawPos_);
  if (!rukSystemDecode(codePage_, bytes, decoded)) {
    MarkInvalid(rawPos_);
    return;
  }
  chars += decoded;
  rawPos_ = rawEnd_;
}
