#pragma once
// Text encodings of settings files: UTF-8 and UTF-16 in both byte orders,
// each with its byte order mark, or an 8-bit code page without one.
#include <cstdint>
#include <string>
#include <string_view>

class TRukTextEncoding {
 public:
  enum class Kind { CodePage, UTF8, UTF16LE, UTF16BE };

  static TRukTextEncoding CodePage(uint32_t codePage) { return {Kind::CodePage, codePage}; }
  // The current process-wide default code page, fixed at the time of the call.
  static TRukTextEncoding DefaultCodePage();
  static TRukTextEncoding UTF8() { return {Kind::UTF8, 65001}; }
  static TRukTextEncoding UTF16LE() { return {Kind::UTF16LE, 1200}; }
  static TRukTextEncoding UTF16BE() { return {Kind::UTF16BE, 1201}; }

  Kind GetKind() const { return kind_; }
  uint32_t GetCodePage() const { return codePage_; }
  bool operator==(const TRukTextEncoding&) const = default;

  // The byte order mark; empty for 8-bit code pages.
  std::string_view Preamble() const;
  // Strict: false when the bytes are not valid in this encoding. UTF-16 of
  // odd length decodes its whole units and drops the last byte.
  bool TryDecode(std::string_view bytes, std::u16string& text) const;
  std::string Encode(std::u16string_view text) const;

 private:
  TRukTextEncoding(Kind kind, uint32_t codePage) : kind_(kind), codePage_(codePage) {}
  Kind kind_;
  uint32_t codePage_;
};

// The encoding that a byte order mark at the start of `bytes` names, with the
// mark's length; false without a mark.
bool rukDetectByteOrderMark(std::string_view bytes, TRukTextEncoding& encoding, size_t& markLength);
