#pragma once
// The images of one texture for different screen densities, kept in
// ascending order of density, with a cache of tinted copies.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "Ruk/UI/Graphics/SkinImage.h"

constexpr int32_t kRukMinDpi = 96;
constexpr int32_t kRukMaxDpi = 480;

class TRukSkinImageSetItem : public TRukSkinImage {
 public:
  explicit TRukSkinImageSetItem(int32_t dpi = kRukMinDpi) : dpi_(static_cast<uint16_t>(dpi)) {}
  int32_t Dpi() const { return dpi_; }

 protected:
  bool ReadExtraChunk(const char tag[4], TRukBoundedReader& reader) override;
  int WriteExtraChunks(TRukLittleEndianWriter& writer) override;

 private:
  uint16_t dpi_;
};

class TRukSkinImageSet {
 public:
  TRukSkinImageSet();

  void LoadFromStream(TRukStream& stream);
  void SaveToStream(TRukStream& stream);

  int Count() const { return static_cast<int>(items_.size()); }
  TRukSkinImageSetItem& Item(int index) { return *items_[index]; }
  // The item of the largest density not above `dpi`, else the first item.
  TRukSkinImageSetItem& Get(int32_t dpi);
  // The item with a picture whose density is nearest to `dpi`; of two as
  // near, the denser one, since shrinking keeps more detail than enlarging.
  TRukSkinImageSetItem& Nearest(int32_t dpi);
  // A copy of Get(dpi) tinted towards `color` (tint mode 0 colourises, 1
  // replaces the colour keeping alpha, 2 blends half way), made on first use.
  TRukSkinImage& GetTinted(int32_t dpi, uint32_t color, int mode = 0);

  // Adds an empty item; "Image for %d dpi is already exists." when one exists.
  TRukSkinImageSetItem& Add(int32_t dpi);
  // Adds a copy of `picture` for `dpi`, replacing the item of that density.
  TRukSkinImageSetItem& Add(int32_t dpi, const TRukSkinImage& picture);
  void Clear();

 private:
  static void CheckDpi(int32_t dpi);
  TRukSkinImageSetItem& Insert(std::unique_ptr<TRukSkinImageSetItem> item);

  std::vector<std::unique_ptr<TRukSkinImageSetItem>> items_;
  std::map<std::tuple<int32_t, uint32_t, int>, std::unique_ptr<TRukSkinImage>> tinted_;
};
