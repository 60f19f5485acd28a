#pragma once
// The byte side of the XML text reader: finds the encoding from the first
// bytes and decodes the stream block by block into UTF-16. A decoding error
// is held back until the reader needs the characters after it, so that an
// encoding named in the XML declaration can still take over first.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Ruk/Base/Streams.h"

class TRukXMLTextInput {
 public:
  enum class TFill { Added, End, Invalid };

  // Raises ERukXMLException "Not implemented" for UCS-4 and UTF-16BE with a
  // byte order mark, "UnknownEncoding: ebcdic" for EBCDIC.
  TRukXMLTextInput(TRukStream& stream, std::optional<uint32_t> forcedCodePage);

  // Appends the next decoded characters. Invalid: the bytes that follow what
  // was delivered cannot be decoded.
  TFill Fill(std::u16string& chars);

  uint32_t CodePage() const { return codePage_; }
  // Only a detected 8-bit start (no UTF-16, no forced decoding) gives way to
  // the declaration's encoding.
  bool CanSwitchEncoding() const { return switchable_; }
  // Decodes again, with `codePage`, from the point after `charsBefore`
  // characters of the text (the declaration is ASCII, one byte per character).
  // False when the platform cannot decode that code page.
  bool SwitchEncoding(uint32_t codePage, size_t charsBefore);
  // The first block's decoding error is the caller's, not the document's.
  bool InvalidInFirstBlock() const { return invalid_ && invalidOffset_ < kFirstBlock; }

 private:
  enum class TDecoder { Utf8, Utf16LE, Utf16BE, SingleByte, MultiByte };
  static constexpr uint64_t kFirstBlock = 4096;
  static constexpr size_t kBlock = 64 * 1024;

  void Detect(std::optional<uint32_t> forcedCodePage);
  bool UseCodePage(uint32_t codePage);
  bool BuildSingleByteTable(uint32_t codePage);
  size_t ReadMore();
  void Decode(std::u16string& chars);
  void DecodeUtf8(std::u16string& chars);
  void DecodeUtf16(std::u16string& chars, bool bigEndian);
  void DecodeSingleByte(std::u16string& chars);
  void DecodeMultiByte(std::u16string& chars);
  void MarkInvalid(size_t rawIndex);
  uint64_t OffsetOf(size_t rawIndex) const { return consumed_ - (rawEnd_ - rawIndex); }

  TRukStream& stream_;
  int64_t start_;
  uint64_t consumed_ = 0;  // bytes taken from the stream since start_
  size_t bomLength_ = 0;
  std::vector<uint8_t> raw_;
  size_t rawPos_ = 0, rawEnd_ = 0;
  bool streamEnd_ = false;
  bool invalid_ = false;
  uint64_t invalidOffset_ = 0;
  bool switchable_ = false;
  uint32_t codePage_ = 65001;
  TDecoder decoder_ = TDecoder::Utf8;
  std::array<char16_t, 256> singleByte_{};
  std::array<bool, 256> singleByteValid_{};
};
