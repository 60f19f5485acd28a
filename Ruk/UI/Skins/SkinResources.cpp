/*
 * Gives each skin resource its effective value by following its ID to another resource of the same
 * dynamic type in the owning collection, and otherwise uses the local value. FindMaster caches
 * that lookup for each collection generation, and the typed getters use TResolving so that
 * reference cycles end. Fonts combine the referenced value with their own assigned fields.
 * Textures also cache images resampled to a requested DPI.
 */
#include "Ruk/UI/Skins/SkinResources.h"

#include <algorithm>

#include "Ruk/UI/Graphics/Geometry.h"
#include "Ruk/UI/Skins/ResourceCollection.h"

// The ID is looked up again only when the owner's generation has changed; a result that is this
// resource itself, or that has another dynamic type, is cached as no master.
const TRukResource* TRukResource::FindMaster() const {
  if (!owner_ || id_.empty()) return nullptr;
  if (masterGeneration_ != owner_->Generation()) {
    master_ = owner_->FindAny(id_);
    if (master_ == this || (master_ && typeid(*master_) != typeid(*this))) master_ = nullptr;
    masterGeneration_ = owner_->Generation();
  }
  return master_;
}

template <typename T>
const T* TRukResource::Master() const {
  return static_cast<const T*>(FindMaster());
}

uint32_t TRukResourceColor::Value() const {
  TResolving guard(*this);
  // A resource already being resolved further up the chain does not enter the guard and answers
  // its local value; with A referring to B and B to A, A asks B, B asks A, and A gives value_
  // back.
  const auto* master = guard.Entered() ? Master<TRukResourceColor>() : nullptr;
  return master ? master->Value() : value_;
}

TRukFontValue TRukResourceFont::Value() const {
  TResolving guard(*this);
  const auto* master = guard.Entered() ? Master<TRukResourceFont>() : nullptr;
  TRukFontValue value = master ? master->Value() : local_;
  // Fields whose bit is set in AssignedValues keep the local value: with fvSize | fvStyle, only
  // Size and Style come from local_.
  if (master) {
    if (AssignedValues & fvName) value.Name = local_.Name;
    if (AssignedValues & fvSize) value.Size = local_.Size;
    if (AssignedValues & fvHeight) value.Height = local_.Height;
    if (AssignedValues & fvStyle) value.Style = local_.Style;
    if (AssignedValues & fvColor) value.Color = local_.Color;
    if (AssignedValues & fvQuality) value.Quality = local_.Quality;
  }
  // ColorID is applied last, with or without a master, and overrides even an assigned Color.
  if (!ColorID.empty() && Owner())
    if (const auto* color = Owner()->Find<TRukResourceColor>(ColorID)) value.Color = color->Value();
  return value;
}

TRukMargins TRukResourceMargins::Value() const {
  TResolving guard(*this);
  const auto* master = guard.Entered() ? Master<TRukResourceMargins>() : nullptr;
  return master ? master->Value() : Local;
}

TRukMargins TRukResourceMargins::Value(int32_t dpi) const {
  dpi = std::clamp(dpi, kRukMinDpi, kRukMaxDpi);
  TRukMargins m = Value();
  return {rukScaleValue(m.Left, dpi, 96), rukScaleValue(m.Top, dpi, 96), rukScaleValue(m.Right, dpi, 96),
          rukScaleValue(m.Bottom, dpi, 96)};
}

int32_t TRukResourceInteger::Value() const {
  TResolving guard(*this);
  const auto* master = guard.Entered() ? Master<TRukResourceInteger>() : nullptr;
  return master ? master->Value() : Local;
}

TRukResourceTexture::TRukResourceTexture() : images_(std::make_unique<TRukSkinImageSet>()) {}

TRukSkinImageSet& TRukResourceTexture::Images() const {
  TResolving guard(*this);
  const auto* master = guard.Entered() ? Master<TRukResourceTexture>() : nullptr;
  return master ? master->Images() : *images_;
}

TRukSkinImage& TRukResourceTexture::Image(int32_t dpi) const {
  dpi = std::clamp(dpi, kRukMinDpi, kRukMaxDpi);
  TRukSkinImageSetItem& item = Images().Nearest(dpi);
  // Other items are resampled once for each pair of item and DPI, and the copy is kept in scaled_.
  if (!Scalable || item.Dpi() == dpi || item.Empty()) return item;
  auto key = std::make_pair(static_cast<const TRukSkinImage*>(&item), dpi);
  auto found = scaled_.find(key);
  if (found == scaled_.end()) found = scaled_.emplace(key, rukScaleSkinImage(item, item.Dpi(), dpi)).first;
  return *found->second;
}
