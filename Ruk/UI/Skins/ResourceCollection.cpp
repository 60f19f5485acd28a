/*
 * Keeps resources in insertion order with a case-folded ID index and tells registered listeners
 * about changes. Every change takes a fresh generation from a process-wide counter.
 * BeginUpdate/EndUpdate pairs fold the changes made inside them into one notification at the
 * outermost EndUpdate.
 */
#include "Ruk/UI/Skins/ResourceCollection.h"

#include <algorithm>
#include <atomic>

#include "Ruk/Base/Strings.h"

namespace {
// Generations are unique across collections, so a cached lookup can never
// match a different collection's state.
std::atomic<uint64_t> gNextGeneration{2};

// IDs are looked up with ASCII letters lowered, so "Labels.Colors.Text" and "labels.colors.text"
// find the same item.
std::u16string IndexKey(std::u16string_view id) { return rukLowerCaseAscii(id); }
}  // namespace

TRukResourceCollection::TRukResourceCollection() : generation_(gNextGeneration++) {}

TRukResourceCollection::~TRukResourceCollection() {
  // The list is moved out first, so a listener that calls RemoveListener during its Destroyed call
  // doesn't change the list being walked.
  auto listeners = std::move(listeners_);
  for (auto& listener : listeners)
    if (listener.Destroyed) listener.Destroyed();
}

TRukResource& TRukResourceCollection::Add(std::u16string id, std::unique_ptr<TRukResource> resource) {
  resource->SetOwner(this);
  // The index entry is written before push_back, so items_.size() is the new item's position.
  index_[IndexKey(id)] = items_.size();  // a later item with the same ID wins
  items_.push_back({std::move(id), std::move(resource)});
  Changed();
  return *items_.back().Resource;
}

void TRukResourceCollection::Clear() {
  items_.clear();
  index_.clear();
  Changed();
}

TRukResource* TRukResourceCollection::FindAny(std::u16string_view id) const {
  // An empty ID never matches, even if an item was added under one.
  if (id.empty()) return nullptr;
  auto found = index_.find(IndexKey(id));
  return found == index_.end() ? nullptr : items_[found->second].Resource.get();
}

void TRukResourceCollection::Changed() {
  generation_ = gNextGeneration++;
  if (updateCount_ > 0) {
    changedInUpdate_ = true;
    return;
  }
  // Copied so that a listener may add or remove listeners while it is being told.
  auto listeners = listeners_;
  for (auto& listener : listeners) listener.Changed();
}

void TRukResourceCollection::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored; only the outermost one notifies, and
  // only if something changed in the meantime.
  if (updateCount_ == 0 || --updateCount_ > 0 || !changedInUpdate_) return;
  changedInUpdate_ = false;
  Changed();
}

size_t TRukResourceCollection::AddListener(TListener changed, TListener destroyed) {
  listeners_.push_back({nextListener_, std::move(changed), std::move(destroyed)});
  return nextListener_++;
}

void TRukResourceCollection::RemoveListener(size_t id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.Id == id; }),
                   listeners_.end());
}
