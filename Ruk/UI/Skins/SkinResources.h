#pragma once
// The resource classes of a skin: colour, font, margins, integer and texture.
// Each holds a local value and may instead refer to another resource of its
// class by ID; the referenced value wins, so references chain.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Ruk/Base/Geometry.h"
#include "Ruk/UI/Graphics/SkinImageSet.h"

class TRukResourceCollection;

constexpr uint32_t kRukColorNull = 0x00000000;  // "claNull": no colour

class TRukResource {
 public:
  virtual ~TRukResource() = default;
  virtual std::u16string ClassName() const = 0;

  // The ID of the resource this one refers to; empty for none.
  const std::u16string& ID() const { return id_; }
  void SetID(std::u16string id) { id_ = std::move(id); }
  // The collection in which references are looked up.
  TRukResourceCollection* Owner() const { return owner_; }
  void SetOwner(TRukResourceCollection* owner) { owner_ = owner; }

 protected:
  // The referenced resource of the same class, when there is one; cached
  // until the collection changes.
  template <typename T>
  const T* Master() const;

  // Guards a value lookup along references: a cycle ends at the resource it
  // started from, which answers its local value.
  class TResolving {
   public:
    explicit TResolving(const TRukResource& resource) : resource_(resource), entered_(!resource.resolving_) {
      resource_.resolving_ = true;
    }
    ~TResolving() {
      if (entered_) resource_.resolving_ = false;
    }
    bool Entered() const { return entered_; }

   private:
    const TRukResource& resource_;
    bool entered_;
  };

 private:
  const TRukResource* FindMaster() const;

  std::u16string id_;
  TRukResourceCollection* owner_ = nullptr;
  mutable bool resolving_ = false;
  mutable const TRukResource* master_ = nullptr;
  mutable uint64_t masterGeneration_ = 0;
};

class TRukResourceColor : public TRukResource {
 public:
  std::u16string ClassName() const override { return u"TRukResourceColor"; }
  uint32_t Value() const;
  uint32_t LocalValue() const { return value_; }
  void SetValue(uint32_t value) { value_ = value; }
  bool AllowColoration = true;
  uint8_t Opacity = 255;

 private:
  uint32_t value_ = kRukColorNull;
};

// Bits of a skin font's style set.
enum TRukResourceFontStyle : uint32_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TRukFontValue {
  std::u16string Name = u"Tahoma";
  int32_t Size = 8;
  int32_t Height = 0;  // in pixels at 96 DPI when not 0; else from Size
  uint32_t Style = 0;
  uint32_t Color = 0xFF000000;
  int32_t Quality = 0;
};

// Which values of a font referring to another are its own.
enum TRukFontValueFlag : uint32_t {
  fvName = 1,
  fvSize = 2,
  fvHeight = 4,
  fvStyle = 8,
  fvColor = 16,
  fvQuality = 32,
  fvAll = 63,
};

class TRukResourceFont : public TRukResource {
 public:
  std::u16string ClassName() const override { return u"TRukResourceFont"; }
  TRukFontValue Value() const;
  TRukFontValue& Local() { return local_; }
  const TRukFontValue& Local() const { return local_; }
  // Values set here override those of the referenced font.
  uint32_t AssignedValues = fvAll;
  // A colour resource that gives the font's colour instead of Color.
  std::u16string ColorID;
  bool AllowColoration = true;

 private:
  TRukFontValue local_;
};

class TRukResourceMargins : public TRukResource {
 public:
  std::u16string ClassName() const override { return u"TRukResourceMargins"; }
  TRukMargins Value() const;
  // Scaled from 96 DPI to `dpi` (clamped to 96..480).
  TRukMargins Value(int32_t dpi) const;
  TRukMargins Local;
};

class TRukResourceInteger : public TRukResource {
 public:
  std::u16string ClassName() const override { return u"TRukResourceInteger"; }
  int32_t Value() const;
  int32_t Local = 0;
};

class TRukResourceTexture : public TRukResource {
 public:
  TRukResourceTexture();
  std::u16string ClassName() const override { return u"TRukResourceTexture"; }
  // The image set in effect (the referenced texture's, when there is one).
  TRukSkinImageSet& Images() const;
  TRukSkinImageSet& LocalImages() { return *images_; }
  // The picture for a DPI (clamped to 96..480): the set's item of the
  // nearest density, resampled smoothly to the DPI when the texture is
  // scalable and the item was drawn for another density.
  TRukSkinImage& Image(int32_t dpi) const;
  bool Scalable = true;
  bool Overriden = false;
  bool AllowColoration = true;
  int32_t FrameIndex = -1;

 private:
  std::unique_ptr<TRukSkinImageSet> images_;
  mutable std::map<std::pair<const TRukSkinImage*, int32_t>, std::unique_ptr<TRukSkinImage>> scaled_;
};

// A copy of `source` drawn for `fromDpi`, resampled frame by frame for
// `toDpi` (bilinear when enlarging, by area when shrinking, on premultiplied
// pixels; a nine-part image part by part, so that its borders stay sharp),
// with its margins, offsets and five-part stops scaled alike.
std::unique_ptr<TRukSkinImage> rukScaleSkinImage(TRukSkinImage& source, int32_t fromDpi, int32_t toDpi);
