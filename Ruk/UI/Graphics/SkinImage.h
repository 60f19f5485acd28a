#pragma once
// The skinned controls' picture: 32-bit pixels with alpha holding one or more
// frames (one per control state), with its own rules for drawing at any size.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Ruk/Base/Streams.h"
#include "Ruk/UI/Graphics/Geometry.h"
#include "Ruk/UI/Graphics/PixelBuffer.h"
#include "Ruk/UI/Graphics/SkinImageAnalyzer.h"
#include "Ruk/UI/Graphics/SkinImageBitsStorage.h"
#include "Ruk/UI/Graphics/SkinImageGeometry.h"

#ifdef _WIN32
struct HDC__;
typedef HDC__* HDC;
#endif

class TRukBoundedReader;
class TRukLittleEndianWriter;
class TRukSkinImage;

class IRukSkinImageListener {
 public:
  virtual void SkinImageChanged(TRukSkinImage& image) = 0;

 protected:
  ~IRukSkinImageListener() = default;
};

enum class TRukSkinImageLayout { Horizontal = 0, Vertical = 1 };
enum class TRukHitTestMode { All = 0, ByMask = 1, None = 2 };

// One step of drawing a frame: a colour fill or a copy of picture pixels
// (Source in picture coordinates). Opaque parts need no blending.
struct TRukSkinImageDrawOp {
  bool Fill = false;
  uint32_t Color = 0;
  TRukRect Target;
  TRukRect Source;
  bool Tile = false;
  bool Opaque = false;
};

class TRukSkinImage {
 public:
  TRukSkinImage();
  virtual ~TRukSkinImage();
  TRukSkinImage(const TRukSkinImage&) = delete;
  TRukSkinImage& operator=(const TRukSkinImage&) = delete;

  void Assign(const TRukSkinImage& source);
  void Clear();

  // ---- pixels
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  // New zero pixels of the given size (Clear when either side is 0).
  void SetSize(int32_t width, int32_t height);
  // Restores dormant pixels. Writing through PixelsForWrite marks them changed.
  const uint32_t* PixelsForRead();
  uint32_t* PixelsForWrite();
  void* PixelHandle();  // the platform bitmap (HBITMAP on Windows)
  TRukAlphaFormat AlphaFormat() const { return alphaFormat_; }
  bool Premultiplied() const { return premultiplied_; }
  void SetPixelFormat(TRukAlphaFormat alphaFormat, bool premultiplied);
  // Settles the alpha format, then premultiplies (or reverses it) as asked.
  void SetPremultiplied(bool premultiplied);

  // ---- dormant storage
  void MakeDormant();
  bool IsDormant() const { return dormant_ && !pixels_; }
  const TRukSkinImageBitsStorage* DormantStorage() const { return dormant_.get(); }

  // ---- properties
  bool AllowColoration() const { return allowColoration_; }
  void SetAllowColoration(bool value);
  TRukSkinImageLayout Layout() const { return layout_; }
  void SetLayout(TRukSkinImageLayout value);
  int32_t FrameCount() const { return frameCount_; }
  void SetFrameCount(int32_t value);
  const TRukMargins& Margins() const { return margins_; }
  void SetMargins(const TRukMargins& value);
  const TRukMargins& ContentOffsets() const { return contentOffsets_; }
  void SetContentOffsets(const TRukMargins& value);
  int32_t SizingMode() const { return sizingMode_; }
  void SetSizingMode(int32_t value);
  TRukSkinImageStretch StretchMode() const { return stretchMode_; }
  void SetStretchMode(TRukSkinImageStretch value);
  const TRukFivePartStops& FivePartStops() const { return fivePartStops_; }
  void SetFivePartStops(const TRukFivePartStops& value);
  TRukSkinImageDirection FivePartDirection() const { return fivePartDirection_; }
  void SetFivePartDirection(TRukSkinImageDirection value);
  TRukHitTestMode HitTestMode() const { return hitTestMode_; }
  void SetHitTestMode(TRukHitTestMode value);
  int32_t HitTestFrame() const { return hitTestFrame_; }
  void SetHitTestFrame(int32_t value);

  // ---- frames
  TRukSkinImageSizing EffectiveSizing() const;
  // An index outside the frames means frame 0.
  TRukRect GetFrameRect(int32_t index) const;
  // Raise "Invalid FrameInfo Index" for an index outside the frames.
  uint32_t GetFrameState(int32_t index);
  uint32_t GetCenterState(int32_t index);

  // ---- drawing
  // The steps that draw `frameIndex` into `target` (restores and premultiplies
  // the pixels first); empty when nothing is to be drawn.
  std::vector<TRukSkinImageDrawOp> PrepareDraw(const TRukRect& target, int32_t frameIndex);
  bool HitTest(const TRukRect& target, int32_t x, int32_t y);
#ifdef _WIN32
  void Draw(HDC dc, const TRukRect& target, int32_t frameIndex);
  void Draw(HDC dc, const TRukRect& target, int32_t frameIndex, bool direct, uint8_t opacity);
#endif

  // Tints every pixel towards `color` (0xAARRGGBB), keeping alpha.
  void Colorize(uint32_t color);

  // ---- streaming
  void LoadFromStream(TRukStream& stream);
  void SaveToStream(TRukStream& stream);

  // ---- change notification
  void BeginUpdate();
  void EndUpdate();
  void AddListener(IRukSkinImageListener* listener);
  void RemoveListener(IRukSkinImageListener* listener);

  bool Equals(TRukSkinImage& other);
  uint32_t Hash();

 protected:
  // Set items read and write their density; plain images skip the chunk.
  virtual bool ReadExtraChunk(const char tag[4], TRukBoundedReader& reader);
  virtual int WriteExtraChunks(TRukLittleEndianWriter& writer);
  void Changed();  // announces the change and drops the cached states

 private:
  void Notify();

  void ReadChunks(TRukStream& stream);
  void ReadChunk(const char tag[4], TRukBoundedReader& reader, int64_t payloadSize);
  void ReadBits(TRukBoundedReader& reader);
  void ReadDormantBits(TRukBoundedReader& reader);
  void ReadFixedLayout(TRukStream& stream, int variant);
  void ReadPlainPicture(TRukStream& stream);
  void WritePixelChunk(TRukLittleEndianWriter& writer);
  void ReadStates(TRukBoundedReader& reader, int64_t payloadSize);
  void AdoptPixels(int32_t width, int32_t height);
  void Restore();
  void PixelsChanged();
  void SettleAlphaFormat();
  void ComputeStates();
  void EnsureStates();
  TRukSkinImagePartLayout PartLayout() const;
  void AddFrameOps(std::vector<TRukSkinImageDrawOp>& ops, const TRukRect& target, int32_t frame);

  int32_t width_ = 0, height_ = 0;
  std::unique_ptr<TRukPixelBuffer> pixels_;
  std::unique_ptr<TRukSkinImageBitsStorage> dormant_;  // kept while the pixels match it
  TRukAlphaFormat alphaFormat_ = TRukAlphaFormat::Undetermined;
  bool premultiplied_ = false;

  bool allowColoration_ = true;
  TRukSkinImageLayout layout_ = TRukSkinImageLayout::Horizontal;
  int32_t frameCount_ = 1;
  TRukMargins margins_, contentOffsets_;
  int32_t sizingMode_ = 0;
  TRukSkinImageStretch stretchMode_ = TRukSkinImageStretch::Stretch;
  TRukFivePartStops fivePartStops_;
  TRukSkinImageDirection fivePartDirection_ = TRukSkinImageDirection::Horizontal;
  TRukHitTestMode hitTestMode_ = TRukHitTestMode::All;
  int32_t hitTestFrame_ = 0;

  std::vector<uint32_t> frameStates_, centerStates_;
  bool statesValid_ = false;

  std::vector<IRukSkinImageListener*> listeners_;
  int updateCount_ = 0;
  bool changedInUpdate_ = false;
};
