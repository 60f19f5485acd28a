#pragma once
// Cuts a formatted text into layout blocks: bracket tags, line breaks,
// spaces, delimiters and words, with words optionally turned into links when
// they are e-mail addresses, web addresses or time codes. Markup errors never
// raise: what is not a tag stays text.
#include <cstdint>
#include <string_view>

#include "Ruk/UI/TextLayout/TextLayoutBlocks.h"

enum class TRukTextImportSetting : int {
  DetectEmails = 0,
  DetectTimeCodes = 1,
  DetectURLs = 2,
  EscapedLineBreaks = 3,  // backslash and "n"
  FormattingTags = 4,
};

struct TRukTextImportSettings {
  uint8_t Bits = 0;
  bool Has(TRukTextImportSetting s) const { return (Bits >> int(s)) & 1u; }
  TRukTextImportSettings With(TRukTextImportSetting s) const { return {uint8_t(Bits | (1u << int(s)))}; }
  static TRukTextImportSettings All() { return {0x1F}; }
};

// The blocks refer to text, which must outlive them.
void rukImportFormattedText(std::u16string_view text, TRukTextImportSettings settings,
                            TRukTextLayoutBlockList& blocks);
