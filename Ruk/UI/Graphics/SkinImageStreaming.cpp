// Reading and writing skin images: the chunked "RUKIMG32" container, the
// older fixed layouts and plain pictures.
#include <algorithm>
#include <cstring>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Graphics/LittleEndianIO.h"
#include "Ruk/UI/Graphics/PictureDecoder.h"
#include "Ruk/UI/Graphics/SkinImage.h"
#include "Ruk/UI/Graphics/SkinImageException.h"

namespace {
// The three eight-byte signatures checked against the header: the chunked container, then the
// fixed layouts read as variants 2 and 1.
constexpr char kMagic[] = "RUKIMG32";
constexpr char kFixedLayoutMagic2[] = "VSEIMG32";
constexpr char kFixedLayoutMagic1[] = "RoRavUri";
// Bits of the pixel chunk flags and of the draw chunk flags; reading and writing use the same
// values.
constexpr uint32_t kFlagAlpha = 1, kFlagPremultiplied = 2;
constexpr uint32_t kDrawAllowColoration = 1, kDrawNinePartOnly = 2, kDrawNoNinePart = 4;

bool SameTag(const char tag[4], const char* name) { return std::memcmp(tag, name, 4) == 0; }

// Pixel byte count of a stored size, refusing sizes no picture can have.
size_t CheckedPixelBytes(int32_t width, int32_t height) {
  // Negative or oversized sides are refused before any allocation; the byte count is then taken in
  // size_t, e.g. 100 x 50 gives 20000.
  if (width < 0 || height < 0 || width > kRukMaxPictureSide || height > kRukMaxPictureSide)
    throw ERukSkinImageException(u"Invalid image size (" + rukIntToStr(width) + u" x " + rukIntToStr(height) + u")");
  return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

TRukMargins ReadMargins(TRukBoundedReader& in) {
  TRukMargins m;
  m.Left = in.ReadI32();
  m.Top = in.ReadI32();
  m.Right = in.ReadI32();
  m.Bottom = in.ReadI32();
  return m;
}

TRukFivePartStops ReadStops(TRukBoundedReader& in) {
  TRukFivePartStops s;
  s.A = in.ReadI32();
  s.B = in.ReadI32();
  s.C = in.ReadI32();
  s.D = in.ReadI32();
  return s;
}

void WriteMargins(TRukLittleEndianWriter& out, const TRukMargins& m) {
  out.WriteI32(m.Left);
  out.WriteI32(m.Top);
  out.WriteI32(m.Right);
  out.WriteI32(m.Bottom);
}

uint32_t PixelFlags(TRukAlphaFormat format, bool premultiplied) {
  return (format == TRukAlphaFormat::WithAlpha ? kFlagAlpha : 0) | (premultiplied ? kFlagPremultiplied : 0);
}

// Writes tag, size placeholder, payload (by `body`) and patches the size.
template <typename Body>
void WriteChunk(TRukLittleEndianWriter& out, const char* tag, Body body) {
  out.Write(tag, 4);
  int64_t sizeAt = out.Placeholder();
  int64_t start = out.Position();
  body();
  // The patched size counts only the payload, from just after the placeholder to the end of the
  // body.
  out.PatchU32(sizeAt, static_cast<uint32_t>(out.Position() - start));
}
}  // namespace

// ---- reading

void TRukSkinImage::LoadFromStream(TRukStream& stream) {
  // BeginUpdate and EndUpdate stay paired: a failure inside ends the update before it is rethrown.
  BeginUpdate();
  try {
    Clear();
    char header[12];
    size_t got = stream.Read(header, sizeof(header));
    // A stream shorter than the 12-byte header leaves the image as Clear made it.
    if (got == sizeof(header)) {
      // Bytes 8 to 11 hold a little-endian version; only version 1 with a known signature is read
      // as a skin image.
      uint32_t version = static_cast<uint8_t>(header[8]) | (static_cast<uint8_t>(header[9]) << 8) |
                         (static_cast<uint8_t>(header[10]) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(header[11])) << 24);
      if (version == 1 && std::memcmp(header, kMagic, 8) == 0) {
        ReadChunks(stream);
      } else if (version == 1 && std::memcmp(header, kFixedLayoutMagic2, 8) == 0) {
        ReadFixedLayout(stream, 2);
      } else if (version == 1 && std::memcmp(header, kFixedLayoutMagic1, 8) == 0) {
        ReadFixedLayout(stream, 1);
      } else {
        // Anything else is taken as a plain picture, so the header bytes are given back to the
        // decoder.
        stream.Seek(-12, TRukSeekOrigin::Current);
        ReadPlainPicture(stream);
      }
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TRukSkinImage::ReadChunks(TRukStream& stream) {
  // The chunk count comes first; each chunk is a four-byte tag, a 32-bit size and the payload.
  uint32_t count = TRukBoundedReader(stream).ReadU32();
  for (uint32_t i = 0; i < count; ++i) {
    TRukBoundedReader header(stream);
    char tag[4];
    header.Read(tag, 4);
    int32_t size = header.ReadI32();
    // A negative size stops reading further chunks; a size above header.Remaining() raises a read
    // error.
    if (size < 0) break;
    if (size > header.Remaining()) throw ERukStreamReadError();
    int64_t start = stream.Position();
    // The handler sees only its payload; reading continues right after it.
    TRukBoundedReader payload(stream, start + size);
    ReadChunk(tag, payload, size);
    // Reseeking past the payload skips whatever the handler left unread, including all of a tag
    // nobody handles.
    stream.SetPosition(start + size);
  }
}

void TRukSkinImage::ReadChunk(const char tag[4], TRukBoundedReader& in, int64_t payloadSize) {
  if (SameTag(tag, "bits")) {
    ReadBits(in);
  } else if (SameTag(tag, "bitz")) {
    ReadDormantBits(in);
  } else if (SameTag(tag, "draw")) {
    uint32_t flags = in.ReadU32();
    SetAllowColoration(flags & kDrawAllowColoration);
    // The nine-part-only bit wins when both sizing bits are set; neither bit gives sizing mode 0.
    SetSizingMode(flags & kDrawNinePartOnly ? 1 : flags & kDrawNoNinePart ? 2 : 0);
    SetStretchMode(static_cast<TRukSkinImageStretch>(in.ReadU8()));
  } else if (SameTag(tag, "layt")) {
    // Fields are read in the order SaveToStream writes them; any nonzero direction byte counts as
    // vertical.
    SetLayout(in.ReadU8() ? TRukSkinImageLayout::Vertical : TRukSkinImageLayout::Horizontal);
    SetFrameCount(in.ReadI32());
    SetMargins(ReadMargins(in));
    SetContentOffsets(ReadMargins(in));
    SetFivePartDirection(in.ReadU8() ? TRukSkinImageDirection::Vertical : TRukSkinImageDirection::Horizontal);
    SetFivePartStops(ReadStops(in));
  } else if (SameTag(tag, "ifam")) {
    ReadStates(in, payloadSize);
  } else if (SameTag(tag, "fram")) {
    SetHitTestMode(static_cast<TRukHitTestMode>(in.ReadU8()));
    SetHitTestFrame(in.ReadI32());
  } else {
    // Other tags go to the virtual ReadExtraChunk; the base version ignores them.
    ReadExtraChunk(tag, in);
  }
}

void TRukSkinImage::ReadBits(TRukBoundedReader& in) {
  uint32_t flags = in.ReadU32();
  int32_t width = in.ReadI32(), height = in.ReadI32();
  size_t bytes = CheckedPixelBytes(width, height);
  // The size is checked against the bytes left in this chunk before pixels are allocated; zero
  // bytes gives an empty image instead of a buffer.
  if (bytes > static_cast<uint64_t>(in.Remaining())) throw ERukStreamReadError();
  if (bytes == 0) {
    SetSize(0, 0);
  } else {
    AdoptPixels(width, height);
    in.Read(pixels_->Bits(), bytes);
  }
  alphaFormat_ = flags & kFlagAlpha ? TRukAlphaFormat::WithAlpha : TRukAlphaFormat::None;
  premultiplied_ = (flags & kFlagPremultiplied) != 0;
  Changed();
}

void TRukSkinImage::ReadDormantBits(TRukBoundedReader& in) {
  // Compressed bits are kept undecoded and load only into an empty image, which holds because
  // SaveToStream writes the pixel chunk first after Clear.
  if (!Empty()) throw ERukSkinImageException(u"InvalidState");
  uint32_t flags = in.ReadU32();
  int32_t width = in.ReadI32(), height = in.ReadI32();
  size_t bytes = CheckedPixelBytes(width, height);
  uint32_t length = in.ReadU32();
  std::vector<uint8_t> block = in.ReadBytes(length);
  alphaFormat_ = flags & kFlagAlpha ? TRukAlphaFormat::WithAlpha : TRukAlphaFormat::None;
  premultiplied_ = (flags & kFlagPremultiplied) != 0;
  // With a zero size the block is read and dropped and no dormant storage is kept.
  if (bytes != 0) {
    dormant_ = std::make_unique<TRukSkinImageBitsStorage>(std::move(block), alphaFormat_, premultiplied_);
    width_ = width;
    height_ = height;
  }
  Changed();
}

void TRukSkinImage::ReadStates(TRukBoundedReader& in, int64_t payloadSize) {
  SetHitTestMode(static_cast<TRukHitTestMode>(in.ReadU8()));
  SetHitTestFrame(in.ReadI32());
  auto readArray = [&] {
    std::vector<uint32_t> states(static_cast<size_t>(frameCount_));
    for (uint32_t& state : states) state = in.ReadU32();
    return states;
  };
  std::vector<uint32_t> frames = readArray();
  // A separate centre array follows only when the payload exceeds 5 + 4 x frameCount bytes: with
  // three frames, 17 bytes hold frame states alone and the centre states copy them, while 29 bytes
  // hold both.
  std::vector<uint32_t> centers = payloadSize > 4 * static_cast<int64_t>(frameCount_) + 5 ? readArray() : frames;
  frameStates_ = std::move(frames);
  centerStates_ = std::move(centers);
  statesValid_ = true;
}

void TRukSkinImage::ReadFixedLayout(TRukStream& stream, int variant) {
  TRukBoundedReader in(stream);
  int32_t pixelLength = in.ReadI32();
  bool premultiplied = in.ReadU8() != 0;
  bool withAlpha = in.ReadU8() != 0;
  int32_t frameCount = in.ReadI32();
  uint8_t hitTestMode = in.ReadU8();
  int32_t hitTestFrame = in.ReadI32();
  uint8_t layout = in.ReadU8();
  TRukMargins margins = ReadMargins(in);
  uint8_t stretch = in.ReadU8();
  // Variant 1 stores stretch modes one higher: stored 2 becomes 1, while 0 and 1 both become 0.
  if (variant == 1) stretch = stretch > 1 ? stretch - 1 : 0;
  TRukFivePartStops stops = ReadStops(in);
  uint8_t direction = in.ReadU8();
  int32_t width = in.ReadI32(), height = in.ReadI32();

  size_t bytes = CheckedPixelBytes(width, height);
  // Pixels are allocated from the stored size, which pixelLength need not match.
  if (bytes != 0) AdoptPixels(width, height);
  if (pixelLength > 0) {
    // Only what fits the picture is taken; the stored rest is passed over.
    size_t taken = std::min(bytes, static_cast<size_t>(pixelLength));
    if (taken) in.Read(pixels_->Bits(), taken);
    in.Skip(pixelLength - static_cast<int64_t>(taken));
  }
  alphaFormat_ = withAlpha ? TRukAlphaFormat::WithAlpha : TRukAlphaFormat::None;
  premultiplied_ = premultiplied;
  SetLayout(layout ? TRukSkinImageLayout::Vertical : TRukSkinImageLayout::Horizontal);
  SetFrameCount(frameCount);
  SetHitTestMode(static_cast<TRukHitTestMode>(hitTestMode));
  SetHitTestFrame(hitTestFrame);
  SetMargins(margins);
  SetStretchMode(static_cast<TRukSkinImageStretch>(stretch));
  SetFivePartStops(stops);
  SetFivePartDirection(direction ? TRukSkinImageDirection::Vertical : TRukSkinImageDirection::Horizontal);
  // Variant 2 stores one byte per frame here, which is passed over.
  if (variant == 2) {
    if (frameCount < 0) throw ERukStreamReadError();
    in.Skip(frameCount);
  }
  // Content offsets are read only when 16 bytes remain; otherwise they are zero.
  SetContentOffsets(in.Remaining() >= 16 ? ReadMargins(in) : TRukMargins{});
  Changed();
}

void TRukSkinImage::ReadPlainPicture(TRukStream& stream) {
  int64_t start = stream.Position();
  uint8_t signature[2] = {0, 0};
  // The first two bytes are peeked and the position restored so the decoder reads from the start;
  // 'BM' goes to the bitmap decoder, anything else to the platform decoder or fails.
  size_t got = stream.Read(signature, 2);
  stream.SetPosition(start);
  TRukDecodedPicture picture;
  if (got == 2 && signature[0] == 'B' && signature[1] == 'M') {
    picture = rukDecodeBitmap(stream);
  } else if (!rukDecodePlatformPicture(stream, picture)) {
    throw ERukSkinImageException(u"Unknown picture format");
  }
  AdoptPixels(picture.Width, picture.Height);
  uint32_t* bits = pixels_->Bits();
  for (size_t i = 0; i < picture.Pixels.size(); ++i) {
    uint32_t pixel = picture.Pixels[i];
    // Without an alpha channel, pixels whose RGB is 0x00FF00FF become zero and every other pixel
    // is made opaque.
    if (!picture.HasAlphaChannel) pixel = (pixel & 0x00FFFFFF) == 0x00FF00FF ? 0 : (pixel | 0xFF000000u);
    bits[i] = pixel;
  }
  // The alpha format stays undetermined here; EnsureStates settles it before saving.
  alphaFormat_ = TRukAlphaFormat::Undetermined;
  premultiplied_ = picture.Premultiplied;
  Changed();
}

bool TRukSkinImage::ReadExtraChunk(const char*, TRukBoundedReader&) { return false; }

// ---- writing

void TRukSkinImage::SaveToStream(TRukStream& stream) {
  EnsureStates();  // settles the alpha format before the pixels are written
  TRukLittleEndianWriter out(stream);
  out.Write(kMagic, 8);
  out.WriteU32(1);
  // The chunk count is patched at the end: three fixed chunks, one pixel chunk when the image is
  // not empty, plus what WriteExtraChunks reports.
  int64_t countAt = out.Placeholder();
  uint32_t count = 0;
  if (!Empty()) {
    WritePixelChunk(out);
    ++count;
  }
  WriteChunk(out, "draw", [&] {
    uint32_t flags = (allowColoration_ ? kDrawAllowColoration : 0) |
                     (sizingMode_ == 1 ? kDrawNinePartOnly : sizingMode_ == 2 ? kDrawNoNinePart : 0);
    out.WriteU32(flags);
    out.WriteU8(static_cast<uint8_t>(stretchMode_));
  });
  WriteChunk(out, "layt", [&] {
    out.WriteU8(static_cast<uint8_t>(layout_));
    out.WriteI32(frameCount_);
    WriteMargins(out, margins_);
    WriteMargins(out, contentOffsets_);
    out.WriteU8(static_cast<uint8_t>(fivePartDirection_));
    out.WriteI32(fivePartStops_.A);
    out.WriteI32(fivePartStops_.B);
    out.WriteI32(fivePartStops_.C);
    out.WriteI32(fivePartStops_.D);
  });
  WriteChunk(out, "ifam", [&] {
    out.WriteU8(static_cast<uint8_t>(hitTestMode_));
    out.WriteI32(hitTestFrame_);
    for (uint32_t state : frameStates_) out.WriteU32(state);
    for (uint32_t state : centerStates_) out.WriteU32(state);
  });
  count += 3;
  count += static_cast<uint32_t>(WriteExtraChunks(out));
  out.PatchU32(countAt, count);
}

void TRukSkinImage::WritePixelChunk(TRukLittleEndianWriter& out) {
  uint32_t flags = PixelFlags(alphaFormat_, premultiplied_);
  // Without compression the raw pixels are written as a bits chunk; otherwise a packed bitz block
  // is written.
  if (rukSkinImageCompression() == TRukImageCompression::None) {
    const uint32_t* bits = PixelsForRead();
    WriteChunk(out, "bits", [&] {
      out.WriteU32(flags);
      out.WriteI32(width_);
      out.WriteI32(height_);
      out.Write(bits, pixels_->Count() * 4);
    });
    return;
  }
  // The stored flags describe the block, so an existing dormant block must match the current alpha
  // state or saving fails.
  if (dormant_ && (dormant_->AlphaFormat() != alphaFormat_ || dormant_->Premultiplied() != premultiplied_))
    throw ERukSkinImageException(u"DormantData has a different state");
  std::unique_ptr<TRukSkinImageBitsStorage> packed;
  // An existing dormant block is written as it is; otherwise the pixels are packed for this save
  // only.
  const TRukSkinImageBitsStorage* storage = dormant_.get();
  if (!storage) {
    packed = std::make_unique<TRukSkinImageBitsStorage>(
        TRukSkinImageBitsStorage::Pack(pixels_->Bits(), pixels_->Count() * 4, alphaFormat_, premultiplied_));
    storage = packed.get();
  }
  WriteChunk(out, "bitz", [&] {
    out.WriteU32(flags);
    out.WriteI32(width_);
    out.WriteI32(height_);
    out.WriteU32(static_cast<uint32_t>(storage->Block().size()));
    out.Write(storage->Block().data(), storage->Block().size());
  });
}

// The base image writes no extra chunks; the returned count is added to the container's chunk
// count.
int TRukSkinImage::WriteExtraChunks(TRukLittleEndianWriter&) { return 0; }
