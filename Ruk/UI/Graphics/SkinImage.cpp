/*
 * Holds a skin picture whose pixels are either live in a pixel buffer or packed as dormant zlib
 * storage, with Restore inflating on demand and MakeDormant packing and dropping the buffer.
 * Property setters call Changed only when a value really changes; Changed drops the cached frame
 * states and notifies listeners, deferred while a BeginUpdate/EndUpdate pair is open. Frame states
 * are computed lazily by the analyzer and feed PrepareDraw, which turns one frame into fill or
 * copy steps after restoring, settling the alpha format and premultiplying. HitTest maps a point
 * back into the hit-test frame's pixels, and Equals and Hash work on the packed block when dormant
 * and on raw pixels otherwise.
 */
#include "Ruk/UI/Graphics/SkinImage.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "Ruk/UI/Graphics/SkinImageException.h"
#include "Ruk/UI/Graphics/SkinImageRenderer.h"

namespace {
// Returns whether the field actually changed, so setters skip Changed, and with it a notification,
// on a no-op set.
template <typename T>
bool Assigned(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

// Scales each colour channel by alpha/255 with rounding; for example channel 200 at alpha 128
// gives (200*128+127)/255 = 100. Opaque pixels come back unchanged.
uint32_t Premultiply(uint32_t pixel) {
  uint32_t a = pixel >> 24;
  if (a == 255) return pixel;
  auto channel = [&](int shift) { return ((((pixel >> shift) & 0xFF) * a + 127) / 255) << shift; };
  return (a << 24) | channel(16) | channel(8) | channel(0);
}

// Alpha 0 is returned as is to avoid dividing by zero, and results are clamped to 255. The round
// trip is not exact: 100 at alpha 128 gives (25500+64)/128 = 199, not 200.
uint32_t Unpremultiply(uint32_t pixel) {
  uint32_t a = pixel >> 24;
  if (a == 255 || a == 0) return pixel;
  auto channel = [&](int shift) { return std::min<uint32_t>(255, (((pixel >> shift) & 0xFF) * 255 + a / 2) / a) << shift; };
  return (a << 24) | channel(16) | channel(8) | channel(0);
}
}  // namespace

// Each image is attached to the shared renderer for its lifetime; the destructor's Detach balances
// this call.
TRukSkinImage::TRukSkinImage() { TRukSkinImageRenderer::Attach(); }

TRukSkinImage::~TRukSkinImage() { TRukSkinImageRenderer::Detach(); }

// ---- change notification

void TRukSkinImage::Changed() {
  statesValid_ = false;
  Notify();
}

// Iterates over a copy so a listener may add or remove listeners from inside its callback without
// invalidating the loop.
void TRukSkinImage::Notify() {
  if (updateCount_ > 0) {
    changedInUpdate_ = true;
    return;
  }
  std::vector<IRukSkinImageListener*> listeners = listeners_;
  for (IRukSkinImageListener* listener : listeners) listener->SkinImageChanged(*this);
}

void TRukSkinImage::BeginUpdate() { ++updateCount_; }

// An unmatched EndUpdate is ignored; only the outermost EndUpdate sends one notification, and only
// if something changed meanwhile.
void TRukSkinImage::EndUpdate() {
  if (updateCount_ == 0) return;
  if (--updateCount_ == 0 && changedInUpdate_) {
    changedInUpdate_ = false;
    Notify();
  }
}

void TRukSkinImage::AddListener(IRukSkinImageListener* listener) {
  // Duplicates are ignored, so each listener is called once per notification.
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void TRukSkinImage::RemoveListener(IRukSkinImageListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// ---- pixels

void TRukSkinImage::Clear() {
  // The update bracket makes the single Changed below produce one notification; inside Assign's
  // own bracket it is deferred further.
  BeginUpdate();
  pixels_.reset();
  dormant_.reset();
  width_ = height_ = 0;
  alphaFormat_ = TRukAlphaFormat::Undetermined;
  premultiplied_ = false;
  allowColoration_ = true;
  layout_ = TRukSkinImageLayout::Horizontal;
  frameCount_ = 1;
  margins_ = contentOffsets_ = TRukMargins{};
  sizingMode_ = 0;
  stretchMode_ = TRukSkinImageStretch::Stretch;
  fivePartStops_ = TRukFivePartStops{};
  fivePartDirection_ = TRukSkinImageDirection::Horizontal;
  hitTestMode_ = TRukHitTestMode::All;
  hitTestFrame_ = 0;
  Changed();
  EndUpdate();
}

// A fresh buffer never matches the packed block, so that is dropped; the alpha format and
// premultiplied flag are left as they were.
void TRukSkinImage::AdoptPixels(int32_t width, int32_t height) {
  pixels_ = std::make_unique<TRukPixelBuffer>(width, height);
  dormant_.reset();
  width_ = width;
  height_ = height;
}

// A nonpositive side drops only the pixels and the size; frame count, margins and the alpha format
// stay as set.
void TRukSkinImage::SetSize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) {
    pixels_.reset();
    dormant_.reset();
    width_ = height_ = 0;
  } else {
    AdoptPixels(width, height);
  }
  Changed();
}

void TRukSkinImage::Restore() {
  // Does nothing when pixels are already live, nothing is packed, or the picture is empty. The
  // buffer is installed only after Unpack succeeds, so a failing inflate leaves the image dormant,
  // and the stored format is adopted because it describes the packed bytes.
  if (pixels_ || !dormant_ || Empty()) return;
  auto pixels = std::make_unique<TRukPixelBuffer>(width_, height_);
  dormant_->Unpack(pixels->Bits(), pixels->Count() * 4);
  pixels_ = std::move(pixels);
  alphaFormat_ = dormant_->AlphaFormat();
  premultiplied_ = dormant_->Premultiplied();
}

// No notification here; callers that change visible content call Changed themselves.
void TRukSkinImage::PixelsChanged() {
  dormant_.reset();
  statesValid_ = false;
}

const uint32_t* TRukSkinImage::PixelsForRead() {
  Restore();
  return pixels_ ? pixels_->Bits() : nullptr;
}

// Restore must come before PixelsChanged, since dropping the packed block first would lose the
// only copy of dormant pixels.
uint32_t* TRukSkinImage::PixelsForWrite() {
  Restore();
  PixelsChanged();
  return pixels_ ? pixels_->Bits() : nullptr;
}

void* TRukSkinImage::PixelHandle() {
  Restore();
  return pixels_ ? pixels_->Handle() : nullptr;
}

// Only relabels the pixels, converting nothing; they are restored first so that discarding the
// block carrying the old format loses no data.
void TRukSkinImage::SetPixelFormat(TRukAlphaFormat alphaFormat, bool premultiplied) {
  if (alphaFormat == alphaFormat_ && premultiplied == premultiplied_) return;
  Restore();
  dormant_.reset();  // its remembered format would no longer match
  alphaFormat_ = alphaFormat;
  premultiplied_ = premultiplied;
  Changed();
}

// Runs once, while the format is Undetermined. The analyzer may rewrite pixels (magenta keying),
// which makes the packed copy stale.
void TRukSkinImage::SettleAlphaFormat() {
  if (alphaFormat_ != TRukAlphaFormat::Undetermined || Empty()) return;
  Restore();
  bool changed = false;
  alphaFormat_ = TRukSkinImageAnalyzer::SettleAlphaFormat(pixels_->Bits(), pixels_->Count(), changed);
  if (changed) PixelsChanged();
  // Unchanged pixels keep their packed block, which must now say what they are.
  else if (dormant_) dormant_->SetAlphaFormat(alphaFormat_);
}

// Only WithAlpha pictures are converted; a picture settled to None keeps its flag. PixelsForWrite
// drops the packed copy and the cached states, but no listener is notified.
void TRukSkinImage::SetPremultiplied(bool premultiplied) {
  if (Empty()) return;
  SettleAlphaFormat();
  if (alphaFormat_ != TRukAlphaFormat::WithAlpha || premultiplied_ == premultiplied) return;
  uint32_t* bits = PixelsForWrite();
  size_t count = pixels_->Count();
  for (size_t i = 0; i < count; ++i) bits[i] = premultiplied ? Premultiply(bits[i]) : Unpremultiply(bits[i]);
  premultiplied_ = premultiplied;
}

// Reuses a still-matching packed block, so making an image dormant again after only reads costs no
// compression.
void TRukSkinImage::MakeDormant() {
  if (!pixels_) return;
  if (!dormant_)
    dormant_ = std::make_unique<TRukSkinImageBitsStorage>(
        TRukSkinImageBitsStorage::Pack(pixels_->Bits(), pixels_->Count() * 4, alphaFormat_, premultiplied_));
  pixels_.reset();
}

// Clear runs inside the update bracket so the whole copy notifies once; live pixels and the packed
// block are copied independently, so both may exist afterwards.
void TRukSkinImage::Assign(const TRukSkinImage& source) {
  if (&source == this) return;
  BeginUpdate();
  Clear();
  width_ = source.width_;
  height_ = source.height_;
  if (source.pixels_) {
    pixels_ = std::make_unique<TRukPixelBuffer>(width_, height_);
    std::memcpy(pixels_->Bits(), source.pixels_->Bits(), pixels_->Count() * 4);
  }
  if (source.dormant_) dormant_ = std::make_unique<TRukSkinImageBitsStorage>(*source.dormant_);
  alphaFormat_ = source.alphaFormat_;
  premultiplied_ = source.premultiplied_;
  allowColoration_ = source.allowColoration_;
  layout_ = source.layout_;
  frameCount_ = source.frameCount_;
  margins_ = source.margins_;
  contentOffsets_ = source.contentOffsets_;
  sizingMode_ = source.sizingMode_;
  stretchMode_ = source.stretchMode_;
  fivePartStops_ = source.fivePartStops_;
  fivePartDirection_ = source.fivePartDirection_;
  hitTestMode_ = source.hitTestMode_;
  hitTestFrame_ = source.hitTestFrame_;
  Changed();
  EndUpdate();
}

// ---- properties

void TRukSkinImage::SetAllowColoration(bool value) {
  if (Assigned(allowColoration_, value)) Changed();
}

void TRukSkinImage::SetLayout(TRukSkinImageLayout value) {
  if (Assigned(layout_, value)) Changed();
}

// Clamps to 1 up to the side length along the layout: width 10 horizontal with 20 asked gives 10,
// and width 0 gives 1. The clamp uses the size and layout current at the call only.
void TRukSkinImage::SetFrameCount(int32_t value) {
  // A count set before the size is known still leaves one frame.
  int32_t side = layout_ == TRukSkinImageLayout::Horizontal ? width_ : height_;
  value = std::max(1, std::min(value, std::max(side, 1)));
  if (Assigned(frameCount_, value)) Changed();
}

void TRukSkinImage::SetMargins(const TRukMargins& value) {
  if (Assigned(margins_, value)) Changed();
}

void TRukSkinImage::SetContentOffsets(const TRukMargins& value) {
  if (Assigned(contentOffsets_, value)) Changed();
}

void TRukSkinImage::SetSizingMode(int32_t value) {
  // Out-of-range modes are clamped into 0..2.
  if (Assigned(sizingMode_, std::clamp(value, 0, 2))) Changed();
}

void TRukSkinImage::SetStretchMode(TRukSkinImageStretch value) {
  // Values outside the three known modes fall back to Stretch.
  if (static_cast<int>(value) < 0 || static_cast<int>(value) > 2) value = TRukSkinImageStretch::Stretch;
  if (Assigned(stretchMode_, value)) Changed();
}

void TRukSkinImage::SetFivePartStops(const TRukFivePartStops& value) {
  if (Assigned(fivePartStops_, value)) Changed();
}

void TRukSkinImage::SetFivePartDirection(TRukSkinImageDirection value) {
  if (Assigned(fivePartDirection_, value)) Changed();
}

void TRukSkinImage::SetHitTestMode(TRukHitTestMode value) {
  // Values outside the three known modes fall back to All.
  if (static_cast<int>(value) < 0 || static_cast<int>(value) > 2) value = TRukHitTestMode::All;
  if (Assigned(hitTestMode_, value)) Changed();
}

void TRukSkinImage::SetHitTestFrame(int32_t value) {
  if (Assigned(hitTestFrame_, value)) Changed();
}

// ---- frames and their states

TRukSkinImageSizing TRukSkinImage::EffectiveSizing() const {
  // Five-part wins whenever stop B or D is nonzero, unless mode 1 forces otherwise; mode 2 or zero
  // margins give Whole, and anything else is nine-part. For example mode 1 with zero margins is
  // Whole.
  if (sizingMode_ != 1 && (fivePartStops_.B != 0 || fivePartStops_.D != 0)) return TRukSkinImageSizing::FivePart;
  if (sizingMode_ == 2 || margins_.IsZero()) return TRukSkinImageSizing::Whole;
  return TRukSkinImageSizing::NinePart;
}

// Frame size uses integer division, so leftover pixels belong to no frame: width 10 with 3 frames
// gives frames 3 wide and column 9 unused.
TRukRect TRukSkinImage::GetFrameRect(int32_t index) const {
  if (index < 0 || index >= frameCount_) index = 0;
  if (layout_ == TRukSkinImageLayout::Horizontal) {
    int32_t frameWidth = width_ / frameCount_;
    return rukRect(index * frameWidth, 0, (index + 1) * frameWidth, height_);
  }
  int32_t frameHeight = height_ / frameCount_;
  return rukRect(0, index * frameHeight, width_, (index + 1) * frameHeight);
}

// The alpha format is settled first because settling can rewrite pixels. Without pixels every
// frame stays transparent; frames are clipped to the picture, and a nine-part frame that is blend
// or opaque gets a separate centre state inside its margins, negative margins counting as 0.
void TRukSkinImage::ComputeStates() {
  SettleAlphaFormat();
  frameStates_.assign(frameCount_, kRukFrameStateTransparent);
  centerStates_.assign(frameCount_, kRukFrameStateTransparent);
  const uint32_t* bits = PixelsForRead();
  bool ninePart = EffectiveSizing() == TRukSkinImageSizing::NinePart;
  for (int32_t i = 0; i < frameCount_ && bits; ++i) {
    TRukRect frame = rukRectIntersect(GetFrameRect(i), rukRect(0, 0, width_, height_));
    uint32_t state = TRukSkinImageAnalyzer::Analyze(bits, width_, frame);
    frameStates_[i] = state;
    centerStates_[i] = state;
    if (ninePart && (state == kRukFrameStateBlend || state == kRukFrameStateOpaque)) {
      TRukRect center = rukRect(frame.Left + std::max(0, margins_.Left), frame.Top + std::max(0, margins_.Top),
                                frame.Right - std::max(0, margins_.Right), frame.Bottom - std::max(0, margins_.Bottom));
      centerStates_[i] = TRukSkinImageAnalyzer::Analyze(bits, width_, rukRectIntersect(center, frame));
    }
  }
  statesValid_ = true;
}

void TRukSkinImage::EnsureStates() {
  // Also rebuilds when the cached vectors don't match the frame count.
  if (!statesValid_ || frameStates_.size() != static_cast<size_t>(frameCount_)) ComputeStates();
}

uint32_t TRukSkinImage::GetFrameState(int32_t index) {
  // Unlike GetFrameRect, an out-of-range index throws instead of meaning frame 0.
  if (index < 0 || index >= frameCount_) throw ERukSkinImageException(u"Invalid FrameInfo Index");
  EnsureStates();
  return frameStates_[index];
}

uint32_t TRukSkinImage::GetCenterState(int32_t index) {
  if (index < 0 || index >= frameCount_) throw ERukSkinImageException(u"Invalid FrameInfo Index");
  EnsureStates();
  return centerStates_[index];
}

// ---- drawing and hit test

TRukSkinImagePartLayout TRukSkinImage::PartLayout() const {
  TRukSkinImagePartLayout layout;
  layout.Sizing = EffectiveSizing();
  layout.Stretch = stretchMode_;
  layout.Margins = margins_;
  layout.Stops = fivePartStops_;
  layout.Direction = fivePartDirection_;
  return layout;
}

namespace {
// A picture without alpha is opaque whatever the state; otherwise only an opaque state or a single
// colour with alpha 255 is.
bool StateIsOpaque(uint32_t state, TRukAlphaFormat format) {
  return format == TRukAlphaFormat::None || state == kRukFrameStateOpaque ||
         (rukFrameStateIsColor(state) && (state >> 24) == 255);
}
}  // namespace

// Expects current states, which PrepareDraw ensures. A single-colour frame becomes one fill over
// the target, or, for Whole sizing centred, over the area the frame would occupy; otherwise each
// part becomes a copy from picture coordinates, with a transparent centre skipped and a
// single-colour centre filled.
void TRukSkinImage::AddFrameOps(std::vector<TRukSkinImageDrawOp>& ops, const TRukRect& target, int32_t frame) {
  TRukRect frameRect = GetFrameRect(frame);
  uint32_t state = frameStates_[frame];
  if (state == kRukFrameStateTransparent || frameRect.IsEmpty()) return;
  TRukSkinImagePartLayout layout = PartLayout();
  if (rukFrameStateIsColor(state)) {
    TRukRect area = target;
    if (layout.Sizing == TRukSkinImageSizing::Whole && stretchMode_ == TRukSkinImageStretch::Center) {
      auto parts = rukSkinImageParts(layout, target, frameRect.Width(), frameRect.Height());
      if (parts.empty()) return;
      area = parts.front().Target;
    }
    ops.push_back({true, state, area, {}, false, StateIsOpaque(state, alphaFormat_)});
    return;
  }
  bool opaque = StateIsOpaque(state, alphaFormat_);
  uint32_t centerState = centerStates_[frame];
  for (const TRukSkinImagePart& part :
       rukSkinImageParts(layout, target, frameRect.Width(), frameRect.Height())) {
    if (part.Center && centerState == kRukFrameStateTransparent) continue;
    if (part.Center && rukFrameStateIsColor(centerState)) {
      ops.push_back({true, centerState, part.Target, {}, false, StateIsOpaque(centerState, alphaFormat_)});
      continue;
    }
    TRukRect source = rukRectOffset(part.Source, frameRect.Left, frameRect.Top);
    ops.push_back({false, 0, part.Target, source, part.Tile, opaque});
  }
}

// Premultiplying may settle the format, rewrite pixels and invalidate states, so EnsureStates runs
// after it and sees the final pixels. An out-of-range frame index draws frame 0.
std::vector<TRukSkinImageDrawOp> TRukSkinImage::PrepareDraw(const TRukRect& target, int32_t frameIndex) {
  std::vector<TRukSkinImageDrawOp> ops;
  if (Empty() || target.IsEmpty()) return ops;
  Restore();
  SetPremultiplied(true);
  EnsureStates();
  if (frameIndex < 0 || frameIndex >= frameCount_) frameIndex = 0;
  AddFrameOps(ops, target, frameIndex);
  return ops;
}

// All accepts any point without touching pixels; ByMask maps the point through the same part
// layout used for drawing and accepts alpha of 128 or more. Premultiplication leaves alpha
// unchanged, so the threshold holds either way.
bool TRukSkinImage::HitTest(const TRukRect& target, int32_t x, int32_t y) {
  if (hitTestMode_ == TRukHitTestMode::All) return true;
  if (hitTestMode_ == TRukHitTestMode::None || target.IsEmpty() || Empty()) return false;
  TRukRect frame = GetFrameRect(hitTestFrame_);
  auto parts = rukSkinImageParts(PartLayout(), target, frame.Width(), frame.Height());
  int32_t fx = 0, fy = 0;
  if (!rukSkinImageMapPoint(parts, x, y, fx, fy)) return false;
  fx += frame.Left;
  fy += frame.Top;
  if (fx < 0 || fy < 0 || fx >= width_ || fy >= height_) return false;
  const uint32_t* bits = PixelsForRead();
  return (bits[static_cast<size_t>(fy) * width_ + fx] >> 24) >= 128;
}

// ---- colour, equality, hash

void TRukSkinImage::Colorize(uint32_t color) {
  if (Empty()) return;
  SettleAlphaFormat();
  bool wasPremultiplied = premultiplied_;
  SetPremultiplied(false);
  uint32_t* bits = PixelsForWrite();
  const uint32_t r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
  for (size_t i = 0, n = pixels_->Count(); i < n; ++i) {
    uint32_t p = bits[i];
    // Luminance 0..255 scales the tint: mid grey gives the colour itself.
    uint32_t lum = (((p >> 16) & 0xFF) * 77 + ((p >> 8) & 0xFF) * 151 + (p & 0xFF) * 28) >> 8;
    // Tint 200 on mid grey 128 gives 200*128/128 = 200; on white it gives 398, clamped to 255.
    auto tint = [&](uint32_t c) { return std::min<uint32_t>(255, c * lum / 128); };
    bits[i] = (p & 0xFF000000u) | (tint(r) << 16) | (tint(g) << 8) | tint(b);
  }
  SetPremultiplied(wasPremultiplied);
  Changed();
}

// Differing dynamic types never compare equal. When both are dormant the packed bytes are
// compared; otherwise both images are restored, and two pictures without pixels are equal.
bool TRukSkinImage::Equals(TRukSkinImage& other) {
  if (&other == this) return true;
  if (typeid(*this) != typeid(other)) return false;
  if (width_ != other.width_ || height_ != other.height_ || allowColoration_ != other.allowColoration_ ||
      layout_ != other.layout_ || frameCount_ != other.frameCount_ || !(margins_ == other.margins_) ||
      !(contentOffsets_ == other.contentOffsets_) || sizingMode_ != other.sizingMode_ ||
      stretchMode_ != other.stretchMode_ || !(fivePartStops_ == other.fivePartStops_) ||
      fivePartDirection_ != other.fivePartDirection_ || hitTestMode_ != other.hitTestMode_ ||
      hitTestFrame_ != other.hitTestFrame_ || alphaFormat_ != other.alphaFormat_ ||
      premultiplied_ != other.premultiplied_)
    return false;
  if (IsDormant() && other.IsDormant()) return dormant_->Block() == other.dormant_->Block();
  const uint32_t* a = PixelsForRead();
  const uint32_t* b = other.PixelsForRead();
  if (!a || !b) return a == b;
  return std::memcmp(a, b, pixels_->Count() * 4) == 0;
}

// CRC-32 of the packed block when dormant and of the raw pixel bytes otherwise, so the same
// picture hashes differently in the two forms; no pixels gives 0.
uint32_t TRukSkinImage::Hash() {
  if (IsDormant())
    return static_cast<uint32_t>(crc32(0, dormant_->Block().data(), static_cast<uInt>(dormant_->Block().size())));
  if (!pixels_) return 0;
  return static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(pixels_->Bits()), static_cast<uInt>(pixels_->Count() * 4)));
}
