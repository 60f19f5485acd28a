#pragma once
// A collection of skin resources with an index from ID to item; when two items
// carry the same ID, the later one is found. Listeners hear of every change
// (once per update).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Ruk/Base/Streams.h"
#include "Ruk/UI/Skins/SkinResources.h"

class TRukResourceCollection {
 public:
  using TListener = std::function<void()>;
  struct TItem {
    std::u16string ID;
    std::unique_ptr<TRukResource> Resource;
  };

  TRukResourceCollection();
  // Tells the listeners that it goes, so that none keeps a pointer to it.
  virtual ~TRukResourceCollection();
  TRukResourceCollection(const TRukResourceCollection&) = delete;
  TRukResourceCollection& operator=(const TRukResourceCollection&) = delete;

  TRukResource& Add(std::u16string id, std::unique_ptr<TRukResource> resource);
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  const TItem& Item(int index) const { return items_[index]; }

  // The item with that ID if its resource is of class T (or derived) and is
  // not the asking resource.
  template <typename T>
  T* Find(std::u16string_view id, const TRukResource* asking = nullptr) const {
    TRukResource* found = FindAny(id);
    T* typed = dynamic_cast<T*>(found);
    return typed == asking ? nullptr : typed;
  }
  TRukResource* FindAny(std::u16string_view id) const;

  // Replaces the items with those of a skin file (see SkinFile.h).
  void LoadFromStream(TRukStream& stream);

  // Bumped on every change; resources re-resolve their references after it.
  uint64_t Generation() const { return generation_; }
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();
  // `changed` hears every change; `destroyed`, when given, the collection's end.
  size_t AddListener(TListener changed, TListener destroyed = {});
  void RemoveListener(size_t id);

 protected:
  void Changed();

 private:
  std::vector<TItem> items_;
  std::unordered_map<std::u16string, size_t> index_;
  uint64_t generation_;
  int updateCount_ = 0;
  bool changedInUpdate_ = false;
  struct TListenerEntry {
    size_t Id;
    TListener Changed, Destroyed;
  };
  std::vector<TListenerEntry> listeners_;
  size_t nextListener_ = 1;
};
