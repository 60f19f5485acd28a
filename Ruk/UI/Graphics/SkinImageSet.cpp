/*
 * Keeps density-specific images in items_, sorted by ascending dpi, with at least one item always
 * present since Clear puts back an empty 96 dpi one. Loading and saving chain the items' own
 * streams with a four-byte separator between them. Get and Nearest pick an item for a requested
 * density. GetTinted caches tinted copies keyed by the chosen item's density, and Insert drops
 * that cache whenever the item list changes.
 */
#include "Ruk/UI/Graphics/SkinImageSet.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Graphics/LittleEndianIO.h"
#include "Ruk/UI/Graphics/SkinImageException.h"

namespace {
constexpr char kSeparator[4] = {'N', 'E', 'X', 'T'};

// Mode 0 hands the work to Colorize; any other mode rewrites pixels keeping each alpha byte: mode
// 2 averages each channel with the colour, every other mode takes the colour's RGB as it is.
void Tint(TRukSkinImage& image, uint32_t color, int mode) {
  if (mode == 0) {
    image.Colorize(color);
    return;
  }
  // The premultiplied state is switched off for the edit and set back afterwards.
  bool premultiplied = image.Premultiplied();
  image.SetPremultiplied(false);
  uint32_t* bits = image.PixelsForWrite();
  if (!bits) return;
  size_t count = static_cast<size_t>(image.Width()) * image.Height();
  for (size_t i = 0; i < count; ++i) {
    uint32_t p = bits[i];
    uint32_t rgb = color & 0x00FFFFFF;
    if (mode == 2) {
      auto mix = [&](int shift) { return ((((p >> shift) & 0xFF) + ((color >> shift) & 0xFF)) / 2) << shift; };
      rgb = mix(16) | mix(8) | mix(0);
    }
    bits[i] = (p & 0xFF000000u) | rgb;
  }
  image.SetPremultiplied(premultiplied);
}
}  // namespace

bool TRukSkinImageSetItem::ReadExtraChunk(const char tag[4], TRukBoundedReader& reader) {
  if (std::memcmp(tag, "XDPI", 4) != 0) return false;
  // Densities outside the valid range would scale margins absurdly.
  dpi_ = static_cast<uint16_t>(std::clamp<int32_t>(reader.ReadU16(), kRukMinDpi, kRukMaxDpi));
  return true;
}

int TRukSkinImageSetItem::WriteExtraChunks(TRukLittleEndianWriter& writer) {
  writer.Write("XDPI", 4);
  // The payload is the two-byte density; the return value is the number of chunks written.
  writer.WriteU32(2);
  writer.WriteU16(dpi_);
  return 1;
}

TRukSkinImageSet::TRukSkinImageSet() { Clear(); }

void TRukSkinImageSet::Clear() {
  items_.clear();
  tinted_.clear();
  // Leaving one empty item gives Get and Item(0) something to return even after Clear.
  items_.push_back(std::make_unique<TRukSkinImageSetItem>(kRukMinDpi));
}

void TRukSkinImageSet::CheckDpi(int32_t dpi) {
  if (dpi < kRukMinDpi || dpi > kRukMaxDpi)
    throw ERukSkinImageException(u"The " + rukIntToStr(dpi) + u" dpi is not valid.");
}

void TRukSkinImageSet::LoadFromStream(TRukStream& stream) {
  Clear();
  items_.back()->LoadFromStream(stream);
  for (;;) {
    char separator[4];
    size_t got = stream.Read(separator, 4);
    // A short read or any other four bytes ends the list; seeking back by the bytes taken leaves
    // them for the caller.
    if (got != 4 || std::memcmp(separator, kSeparator, 4) != 0) {
      stream.Seek(-static_cast<int64_t>(got), TRukSeekOrigin::Current);
      break;
    }
    items_.push_back(std::make_unique<TRukSkinImageSetItem>(kRukMinDpi));
    items_.back()->LoadFromStream(stream);
  }
}

void TRukSkinImageSet::SaveToStream(TRukStream& stream) {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) stream.WriteBuffer(kSeparator, 4);
    items_[i]->SaveToStream(stream);
  }
}

TRukSkinImageSetItem& TRukSkinImageSet::Get(int32_t dpi) {
  TRukSkinImageSetItem* best = nullptr;
  for (auto& item : items_)
    if (item->Dpi() <= dpi && (!best || item->Dpi() > best->Dpi())) best = item.get();
  return best ? *best : *items_.front();
}

TRukSkinImageSetItem& TRukSkinImageSet::Nearest(int32_t dpi) {
  TRukSkinImageSetItem* best = nullptr;
  for (auto& item : items_) {
    // Items without a picture are skipped; when every item is empty the choice falls back to Get.
    if (item->Empty()) continue;
    const int32_t distance = std::abs(item->Dpi() - dpi);
    if (!best || distance < std::abs(best->Dpi() - dpi) ||
        (distance == std::abs(best->Dpi() - dpi) && item->Dpi() > best->Dpi()))
      best = item.get();
  }
  return best ? *best : Get(dpi);
}

TRukSkinImage& TRukSkinImageSet::GetTinted(int32_t dpi, uint32_t color, int mode) {
  TRukSkinImageSetItem& source = Get(dpi);
  // The key uses the chosen item's density, so requests for 150 and 160 dpi both reuse the copy
  // tinted from a 144 dpi item.
  auto key = std::make_tuple(source.Dpi(), color, mode);
  auto found = tinted_.find(key);
  if (found != tinted_.end()) return *found->second;
  auto copy = std::make_unique<TRukSkinImage>();
  copy->Assign(source);
  Tint(*copy, color, mode);
  return *tinted_.emplace(key, std::move(copy)).first->second;
}

TRukSkinImageSetItem& TRukSkinImageSet::Insert(std::unique_ptr<TRukSkinImageSetItem> item) {
  auto position = std::find_if(items_.begin(), items_.end(),
                               [&](const auto& existing) { return existing->Dpi() >= item->Dpi(); });
  // Any change to the items drops every cached tint, destroying copies whose references GetTinted
  // returned earlier.
  tinted_.clear();
  return **items_.insert(position, std::move(item));
}

TRukSkinImageSetItem& TRukSkinImageSet::Add(int32_t dpi) {
  // The empty 96 dpi item left by Clear counts, so Add(96) throws until Add(96, picture) replaces
  // it.
  CheckDpi(dpi);
  for (auto& item : items_)
    if (item->Dpi() == dpi)
      throw ERukSkinImageException(u"Image for " + rukIntToStr(dpi) + u" dpi is already exists.");
  return Insert(std::make_unique<TRukSkinImageSetItem>(dpi));
}

TRukSkinImageSetItem& TRukSkinImageSet::Add(int32_t dpi, const TRukSkinImage& picture) {
  CheckDpi(dpi);
  items_.erase(std::remove_if(items_.begin(), items_.end(), [&](const auto& item) { return item->Dpi() == dpi; }),
               items_.end());
  auto item = std::make_unique<TRukSkinImageSetItem>(dpi);
  item->Assign(picture);
  return Insert(std::move(item));
}
