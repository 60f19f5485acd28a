/*
 * Decodes and encodes raw LZMA1 data between TRukStreams through liblzma, in the five-byte-header
 * format. Decompressing turns the header into decoder options, then pumps 64 KiB blocks from
 * ReadCallback through lzma_code to WriteCallback until the expected size is written. Compressing
 * derives settings from a level, starts the encoder, writes the header and feeds the source until
 * it ends. Every block passes the callbacks, which apply the preprocessors, and TLzmaCoder ends
 * the coder on every exit.
 */
#include "Ruk/Base/Compression/Lzma.h"

#include <lzma.h>

#include <algorithm>
#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Strings.h"

namespace {

constexpr size_t kBufferSize = 64 * 1024;
constexpr size_t kHeaderSize = 5;
constexpr uint32_t kMinDictionarySize = 4096;
// The properties byte holds lc + 9 * lp + 45 * pb, with lc below 9 and lp and pb below 5, so only
// 0 to 224 are valid.
constexpr uint8_t kFirstInvalidProperties = 9 * 5 * 5;  // 225

[[noreturn]] void RaiseLzmaError(int code) {
  throw ERukInvalidOperation(u"LZMA Error (" + rukIntToStr(code) + u")");
}

// Releases the coder's memory on every path out, exceptions included.
class TLzmaCoder {
 public:
  TLzmaCoder() = default;
  ~TLzmaCoder() { lzma_end(&stream_); }
  TLzmaCoder(const TLzmaCoder&) = delete;
  TLzmaCoder& operator=(const TLzmaCoder&) = delete;
  lzma_stream* operator->() { return &stream_; }
  lzma_stream* Get() { return &stream_; }

 private:
  lzma_stream stream_ = LZMA_STREAM_INIT;
};

// Applies the source preprocessor in place to the bytes just read, so the coder sees transformed
// input; a zero-byte read skips it.
size_t ReadCallback(TLZMAStreams& streams, uint8_t* buffer, size_t count) {
  size_t done = streams.SourceStream->Read(buffer, count);
  if (done > 0 && streams.SourcePreprocessor) streams.SourcePreprocessor(buffer, static_cast<int32_t>(done));
  return done;
}

// Runs the destination preprocessor before writing, so the stream receives transformed bytes, and
// any short write raises lzmaWriteError; the block is changed in place.
void WriteCallback(TLZMAStreams& streams, uint8_t* block, size_t count) {
  if (count == 0) return;
  if (streams.DestPreprocessor) streams.DestPreprocessor(block, static_cast<int32_t>(count));
  if (streams.DestStream->Write(block, count) != count) RaiseLzmaError(lzmaWriteError);
}

// Fills `count` bytes unless the source ends first.
size_t ReadFully(TLZMAStreams& streams, uint8_t* buffer, size_t count) {
  size_t done = 0;
  while (done < count) {
    size_t n = ReadCallback(streams, buffer + done, count - done);
    if (n == 0) break;
    done += n;
  }
  return done;
}

int MapCoderError(lzma_ret result, int optionsCode) {
  switch (result) {
    case LZMA_MEM_ERROR:
    case LZMA_MEMLIMIT_ERROR:
      return lzmaMemoryError;
    case LZMA_OPTIONS_ERROR:
      return optionsCode;
    default:
      return lzmaDataError;
  }
}

void StartDecoder(TLzmaCoder& coder, const uint8_t (&header)[kHeaderSize], uint64_t outputSize) {
  uint8_t properties = header[0];
  if (properties >= kFirstInvalidProperties) RaiseLzmaError(lzmaUnsupportedProperties);
  uint32_t dictionarySize = header[1] | header[2] << 8 | header[3] << 16 | static_cast<uint32_t>(header[4]) << 24;
  lzma_options_lzma options{};
  // Example: 93 gives lc = 93 % 9 = 3, lp = 93 / 9 % 5 = 0 and pb = 93 / 45 = 2.
  options.lc = properties % 9;
  options.lp = properties / 9 % 5;
  options.pb = properties / 45;
  // Matches never reach further back than the output's start, so a window
  // larger than the output is never needed; this also keeps a forged header
  // from asking for gigabytes.
  uint64_t needed = std::max<uint64_t>(outputSize, kMinDictionarySize);
  // Example: a stored 16 MiB with outputSize 10000 gives 10000, and outputSize 100 gives the floor
  // of 4096.
  options.dict_size = static_cast<uint32_t>(std::max<uint64_t>(std::min<uint64_t>(dictionarySize, needed),
                                                               kMinDictionarySize));
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  // liblzma refuses lc + lp above 4 (as a programming error); for the
  // caller that is a property combination this decoder does not support.
  lzma_ret result = lzma_raw_decoder(coder.Get(), filters);
  if (result == LZMA_MEM_ERROR) RaiseLzmaError(lzmaMemoryError);
  if (result != LZMA_OK) RaiseLzmaError(lzmaUnsupportedProperties);
}

// Range-checks the caller's settings before liblzma sees them; combinations it still refuses, such
// as lc + lp above 4, fail later in lzma_raw_encoder.
lzma_options_lzma EncoderOptions(const TLzmaEncoderSettings& settings) {
  if (settings.LiteralContextBits > 8 || settings.LiteralPositionBits > 4 || settings.PositionBits > 4 ||
      settings.DictionarySize > (1u << 30))
    RaiseLzmaError(lzmaInvalidParameters);
  lzma_options_lzma options{};
  options.dict_size = settings.DictionarySize;
  options.lc = settings.LiteralContextBits;
  options.lp = settings.LiteralPositionBits;
  options.pb = settings.PositionBits;
  options.mode = settings.FastMode ? LZMA_MODE_FAST : LZMA_MODE_NORMAL;
  options.mf = settings.FastMode ? LZMA_MF_HC4 : LZMA_MF_BT4;
  options.nice_len = settings.FastBytes;
  options.depth = settings.MatchCycles;
  options.ext_flags = 0;  // no end marker: the reader knows the size
  return options;
}

void WriteEncoderHeader(TLZMAStreams& streams, const TLzmaEncoderSettings& settings) {
  uint32_t stored = LzmaStoredDictionarySize(settings.DictionarySize);
  // The properties byte is (pb * 5 + lp) * 9 + lc, the inverse of StartDecoder's split: lc 3, lp 0
  // and pb 2 give 93.
  uint8_t header[kHeaderSize] = {
      static_cast<uint8_t>((settings.PositionBits * 5 + settings.LiteralPositionBits) * 9 +
                           settings.LiteralContextBits),
      static_cast<uint8_t>(stored), static_cast<uint8_t>(stored >> 8), static_cast<uint8_t>(stored >> 16),
      static_cast<uint8_t>(stored >> 24)};
  WriteCallback(streams, header, kHeaderSize);
}

}  // namespace

// Example: level 3 gives 1 MiB, fast mode, 32 fast bytes and 32 match cycles halved to 16; level 5
// gives 16 MiB, normal mode and 32 cycles.
TLzmaEncoderSettings LzmaSettingsForLevel(int level) {
  if (level < 0) level = 5;
  TLzmaEncoderSettings settings{};
  // Levels 0 to 5 give 2^(2 * level + 14) bytes, 16 KiB to 16 MiB; level 6 gives 32 MiB and every
  // higher level 64 MiB.
  settings.DictionarySize = level <= 5 ? 1u << (2 * level + 14) : level == 6 ? 1u << 25 : 1u << 26;
  settings.LiteralContextBits = 3;
  settings.LiteralPositionBits = 0;
  settings.PositionBits = 2;
  settings.FastMode = level <= 4;
  settings.FastBytes = level < 7 ? 32 : 64;
  settings.MatchCycles = 16 + settings.FastBytes / 2;
  if (settings.FastMode) settings.MatchCycles /= 2;
  return settings;
}

// Returns the smallest 2^(n + 1) or 3 * 2^n at or above the size, with n from 11: 5000 gives 6144,
// 0 gives 4096, and anything above 2^31 gives 3 * 2^30.
uint32_t LzmaStoredDictionarySize(uint32_t dictionarySize) {
  for (int shift = 11; shift <= 30; ++shift) {
    if ((2u << shift) >= dictionarySize) return 2u << shift;
    if ((3u << shift) >= dictionarySize) return 3u << shift;
  }
  return 3u << 30;
}

void LzmaDecompress(TRukStream& source, TRukStream& dest, uint64_t outputSize,
                    const TPreprocessor& sourcePreprocessor) {
  TLZMAStreams streams{{}, &dest, sourcePreprocessor, &source};
  uint8_t header[kHeaderSize];
  if (ReadFully(streams, header, kHeaderSize) < kHeaderSize) return;  // data error: caller sees the size
  TLzmaCoder coder;
  StartDecoder(coder, header, outputSize);

  std::vector<uint8_t> input(kBufferSize);
  std::vector<uint8_t> output(kBufferSize);
  bool sourceEnded = false;
  uint64_t remaining = outputSize;
  while (remaining > 0) {
    // Refills only once the coder has consumed the last block; after a zero-byte read no further
    // reads are made.
    if (coder->avail_in == 0 && !sourceEnded) {
      coder->next_in = input.data();
      coder->avail_in = ReadCallback(streams, input.data(), input.size());
      sourceEnded = coder->avail_in == 0;
    }
    size_t inBefore = coder->avail_in;
    coder->next_out = output.data();
    // Caps the room for output at what remains, so the decoder never writes past outputSize.
    coder->avail_out = static_cast<size_t>(std::min<uint64_t>(remaining, output.size()));
    lzma_ret result = lzma_code(coder.Get(), LZMA_RUN);
    size_t produced = static_cast<size_t>(coder->next_out - output.data());
    WriteCallback(streams, output.data(), produced);
    remaining -= produced;
    if (result == LZMA_STREAM_END) return;  // an end marker before the expected size
    if (result != LZMA_OK) {
      // Only memory and options failures raise; an options error here counts as unsupported
      // properties.
      int code = MapCoderError(result, lzmaUnsupportedProperties);
      if (code == lzmaDataError) return;
      RaiseLzmaError(code);
    }
    // Without this check, a stream whose input ran out would call lzma_code again without
    // progress.
    if (produced == 0 && inBefore == coder->avail_in && sourceEnded) return;  // input ended early
  }
}

void LzmaCompress(TRukStream& source, TRukStream& dest, int level, const TPreprocessor& destPreprocessor) {
  TLZMAStreams streams{destPreprocessor, &dest, {}, &source};
  TLzmaEncoderSettings settings = LzmaSettingsForLevel(level);
  lzma_options_lzma options = EncoderOptions(settings);
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  TLzmaCoder coder;
  lzma_ret result = lzma_raw_encoder(coder.Get(), filters);
  if (result != LZMA_OK) RaiseLzmaError(MapCoderError(result, lzmaInvalidParameters));
  // The header is written only after the encoder has accepted the settings, so a rejected setting
  // leaves the destination untouched.
  WriteEncoderHeader(streams, settings);

  std::vector<uint8_t> input(kBufferSize);
  std::vector<uint8_t> output(kBufferSize);
  lzma_action action = LZMA_RUN;
  coder->next_out = output.data();
  coder->avail_out = output.size();
  for (;;) {
    if (coder->avail_in == 0 && action == LZMA_RUN) {
      coder->next_in = input.data();
      coder->avail_in = ReadCallback(streams, input.data(), input.size());
      // The first zero-byte read switches to LZMA_FINISH for good; the guard above then stops
      // further reads.
      if (coder->avail_in == 0) action = LZMA_FINISH;
    }
    result = lzma_code(coder.Get(), action);
    if (coder->avail_out == 0 || result == LZMA_STREAM_END) {
      WriteCallback(streams, output.data(), output.size() - coder->avail_out);
      coder->next_out = output.data();
      coder->avail_out = output.size();
    }
    if (result == LZMA_STREAM_END) return;
    if (result != LZMA_OK) RaiseLzmaError(MapCoderError(result, lzmaInvalidParameters));
  }
}
