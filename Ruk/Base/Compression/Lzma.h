#pragma once
// Raw LZMA1 streams between two TRukStreams: 5 property bytes (properties
// byte, 32-bit dictionary size), then LZMA data without size field or end
// marker. A preprocessor may rewrite every block in place on its way in
// (decoding) or out (encoding); packages use it for their cipher.
#include <cstdint>
#include <functional>

#include "Ruk/Base/Streams.h"

using TPreprocessor = std::function<void(uint8_t* block, int32_t length)>;

// The context of the read and write callbacks; owns nothing.
struct TLZMAStreams {
  TPreprocessor DestPreprocessor;
  TRukStream* DestStream = nullptr;
  TPreprocessor SourcePreprocessor;
  TRukStream* SourceStream = nullptr;
};

// Result codes as reported in "LZMA Error (%d)".
enum TLzmaResult : int {
  lzmaOk = 0,
  lzmaDataError = 1,
  lzmaMemoryError = 2,
  lzmaUnsupportedProperties = 4,
  lzmaInvalidParameters = 5,
  lzmaWriteError = 9,
};

struct TLzmaEncoderSettings {
  uint32_t DictionarySize;
  uint32_t LiteralContextBits;   // lc
  uint32_t LiteralPositionBits;  // lp
  uint32_t PositionBits;         // pb
  bool FastMode;                 // hash-chain match finder; binary tree otherwise
  uint32_t FastBytes;
  uint32_t MatchCycles;
};

// The encoder settings of a compression level; a negative level counts as 5.
TLzmaEncoderSettings LzmaSettingsForLevel(int level);

// The dictionary size as stored in the header: rounded up to 2^n or 3 * 2^n,
// at least 4096.
uint32_t LzmaStoredDictionarySize(uint32_t dictionarySize);

// Writes exactly `outputSize` bytes, or fewer when the data is damaged or ends
// early (the caller checks the size). Raises ERukInvalidOperation
// "LZMA Error (%d)" for the other result codes.
void LzmaDecompress(TRukStream& source, TRukStream& dest, uint64_t outputSize,
                    const TPreprocessor& sourcePreprocessor = {});

// Encodes the source from its position to its end.
void LzmaCompress(TRukStream& source, TRukStream& dest, int level, const TPreprocessor& destPreprocessor = {});
