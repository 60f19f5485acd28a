/*
 * Gives a control its styled values through slots, each holding a resource kind, a current ID and
 * a local fallback resource. Collection picks the style's own collection, else the control's
 * provider's result, else the root singleton, and subscribes to it. Each slot caches its looked-up
 * master until the collection object or its generation changes. The typed getters cast the slot's
 * resource to the class that matches its kind and ask for its value.
 */
#include "Ruk/UI/Skins/Style.h"

#include "Ruk/UI/Skins/RootResourceCollection.h"

namespace {
std::unique_ptr<TRukResource> NewResource(TRukStyleResourceKind kind) {
  switch (kind) {
    case TRukStyleResourceKind::Color: return std::make_unique<TRukResourceColor>();
    case TRukStyleResourceKind::Font: return std::make_unique<TRukResourceFont>();
    case TRukStyleResourceKind::Margins: return std::make_unique<TRukResourceMargins>();
    case TRukStyleResourceKind::Texture: return std::make_unique<TRukResourceTexture>();
    case TRukStyleResourceKind::Integer: return std::make_unique<TRukResourceInteger>();
  }
  // Reached only for a kind value outside the enum's named values.
  return nullptr;
}

const TRukResource* FindOfKind(const TRukResourceCollection& collection, TRukStyleResourceKind kind,
                               std::u16string_view id, const TRukResource* asking) {
  switch (kind) {
    case TRukStyleResourceKind::Color: return collection.Find<TRukResourceColor>(id, asking);
    case TRukStyleResourceKind::Font: return collection.Find<TRukResourceFont>(id, asking);
    case TRukStyleResourceKind::Margins: return collection.Find<TRukResourceMargins>(id, asking);
    case TRukStyleResourceKind::Texture: return collection.Find<TRukResourceTexture>(id, asking);
    case TRukStyleResourceKind::Integer: return collection.Find<TRukResourceInteger>(id, asking);
  }
  return nullptr;
}
}  // namespace

// ---- slot

TRukStyleSlot::TRukStyleSlot(TRukStyle& style, const TRukStyleSlotDefinition& definition)
    : style_(style), kind_(definition.Kind), defaultID_(definition.DefaultID), id_(defaultID_),
      local_(NewResource(definition.Kind)) {}

void TRukStyleSlot::SetID(std::u16string id) {
  id_ = std::move(id);
  // Clearing the cached collection makes the next Master fail its comparison and look the new ID
  // up.
  masterCollection_ = nullptr;
}

const TRukResource* TRukStyleSlot::Master() const {
  const TRukResourceCollection& collection = style_.Collection();
  // The collection can change between calls when own_ is set or forgotten, or when the provider
  // returns another one, so the collection pointer is compared as well as the generation.
  if (masterCollection_ != &collection || masterGeneration_ != collection.Generation()) {
    master_ = FindOfKind(collection, kind_, id_, local_.get());
    masterCollection_ = &collection;
    masterGeneration_ = collection.Generation();
  }
  return master_;
}

const TRukResource& TRukStyleSlot::Resource() const {
  const TRukResource* master = Master();
  return master ? *master : *local_;
}

// ---- style

TRukStyle::TRukStyle(const std::vector<TRukStyleSlotDefinition>& slots) {
  for (const auto& definition : slots) slots_.push_back(std::make_unique<TRukStyleSlot>(*this, definition));
}

TRukStyle::~TRukStyle() { Unlisten(); }

void TRukStyle::SetCollection(TRukResourceCollection* collection) { own_ = collection; }

void TRukStyle::SetControlCollection(std::function<TRukResourceCollection*()> provider) {
  control_ = std::move(provider);
}

TRukResourceCollection& TRukStyle::Collection() const {
  TRukResourceCollection* collection = own_;
  // The provider is called again on every lookup, so it can answer a different collection each
  // time.
  if (!collection && control_) collection = control_();
  if (!collection) collection = &TRukRootResourceCollectionImpl::Instance();
  // Collection is const but subscribes as a side effect; calling it again for the same collection
  // does nothing more.
  const_cast<TRukStyle*>(this)->Listen(collection);
  return *collection;
}

void TRukStyle::Listen(TRukResourceCollection* collection) {
  if (listened_ == collection) return;
  Unlisten();
  listened_ = collection;
  // The first callback relays changes to OnChanged; the second runs when the collection is freed,
  // so that the style stops using it.
  listenerId_ = collection->AddListener(
      [this] {
        if (OnChanged) OnChanged();
      },
      [this, collection] { Forget(collection); });
}

// A collection freed before the style: the style falls back to the next one.
void TRukStyle::Forget(TRukResourceCollection* collection) {
  if (own_ == collection) own_ = nullptr;
  // The listener is not removed here, because the collection being freed is what called this.
  if (listened_ == collection) listened_ = nullptr;
  if (OnChanged) OnChanged();
}

void TRukStyle::Unlisten() {
  // The destructor calls this so that callbacks capturing this are not run after the style is
  // gone.
  if (listened_) listened_->RemoveListener(listenerId_);
  listened_ = nullptr;
}

uint32_t TRukStyle::Color(int index) const {
  // index must lie in 0..Count()-1, and the slot's kind must match the class in the cast; the
  // other getters follow the same rule.
  return static_cast<const TRukResourceColor&>(Slot(index).Resource()).Value();
}

TRukFontValue TRukStyle::Font(int index) const {
  return static_cast<const TRukResourceFont&>(Slot(index).Resource()).Value();
}

TRukMargins TRukStyle::Margins(int index, int32_t dpi) const {
  return static_cast<const TRukResourceMargins&>(Slot(index).Resource()).Value(dpi);
}

int32_t TRukStyle::Integer(int index) const {
  return static_cast<const TRukResourceInteger&>(Slot(index).Resource()).Value();
}

TRukSkinImage& TRukStyle::Texture(int index, int32_t dpi) const {
  return static_cast<const TRukResourceTexture&>(Slot(index).Resource()).Image(dpi);
}
