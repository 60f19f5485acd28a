/*
 * Keeps the items as heap objects in a vector of unique_ptr, so references and pointers to an item
 * stay valid while other items are added, removed or sorted, because only the owning pointers
 * move. Every index check goes through Checked, which throws ERukListError::IndexOutOfBounds, and
 * Insert refuses null, so every slot holds an object. Iterators dereference twice to hand out T&
 * rather than the owning pointer. The list can be moved but not copied.
 */
#pragma once
// An ordered list that owns its items. Iteration and indexing give the items
// themselves; Extract hands one back to the caller.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "Ruk/Base/Exceptions.h"

template <typename T>
class TRukObjectList {
  using Storage = std::vector<std::unique_ptr<T>>;

  // Wraps a vector iterator and adds one dereference, so loops see T (or const T) instead of
  // unique_ptr<T>.
  template <typename Base, typename Item>
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::remove_const_t<Item>;
    using difference_type = std::ptrdiff_t;
    using pointer = Item*;
    using reference = Item&;
    Iterator() = default;
    explicit Iterator(Base it) : it_(it) {}
    reference operator*() const { return **it_; }
    pointer operator->() const { return it_->get(); }
    Iterator& operator++() { ++it_; return *this; }
    Iterator operator++(int) { Iterator old = *this; ++it_; return old; }
    Iterator& operator--() { --it_; return *this; }
    difference_type operator-(const Iterator& other) const { return it_ - other.it_; }
    bool operator==(const Iterator& other) const { return it_ == other.it_; }

   private:
    Base it_{};
  };

 public:
  using iterator = Iterator<typename Storage::iterator, T>;
  using const_iterator = Iterator<typename Storage::const_iterator, const T>;

  TRukObjectList() = default;
  TRukObjectList(TRukObjectList&&) noexcept = default;
  TRukObjectList& operator=(TRukObjectList&&) noexcept = default;

  size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }

  T& operator[](size_t index) { return *items_[Checked(index)]; }
  const T& operator[](size_t index) const { return *items_[Checked(index)]; }
  T& First() { return (*this)[0]; }
  // On an empty list, index 0 reaches Checked and throws, just as First does.
  T& Last() { return (*this)[items_.empty() ? 0 : items_.size() - 1]; }

  // Null items are refused: every index of the list holds an object.
  T& Add(std::unique_ptr<T> item) { return Insert(items_.size(), std::move(item)); }
  T& Insert(size_t index, std::unique_ptr<T> item) {
    // An index equal to Count is allowed and appends, which is how Add works.
    if (index > items_.size()) throw ERukListError::IndexOutOfBounds(index);
    if (!item) throw ERukArgumentError(u"Cannot add an empty object to a list");
    return **items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  }
  template <typename U = T, typename... Args>
  U& Emplace(Args&&... args) {
    // U may be a class derived from T. The reference is taken before the move because the heap
    // object stays where it is once the list owns it.
    auto item = std::make_unique<U>(std::forward<Args>(args)...);
    U& ref = *item;
    Add(std::move(item));
    return ref;
  }

  void Delete(size_t index) { Extract(index); }
  // The index is checked before anything is moved out, so a bad index throws with the list
  // unchanged.
  std::unique_ptr<T> Extract(size_t index) {
    Checked(index);
    std::unique_ptr<T> item = std::move(items_[index]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    return item;
  }
  // Frees the item if the list holds it; answers whether it did.
  bool Remove(const T* item) {
    ptrdiff_t index = IndexOf(item);
    if (index < 0) return false;
    Delete(static_cast<size_t>(index));
    return true;
  }
  void Clear() { items_.clear(); }

  // Compares addresses only, so a null pointer or an object the list does not hold yields -1.
  ptrdiff_t IndexOf(const T* item) const {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].get() == item) return static_cast<ptrdiff_t>(i);
    return -1;
  }
  void Exchange(size_t a, size_t b) { std::swap(items_[Checked(a)], items_[Checked(b)]); }

  // `less` compares two items (const T&, const T&); equal items keep their order.
  template <typename Less>
  void Sort(Less less) {
    // stable_sort moves only the owning pointers, so references to items remain valid afterwards.
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) { return less(*a, *b); });
  }

  iterator begin() { return iterator(items_.begin()); }
  iterator end() { return iterator(items_.end()); }
  const_iterator begin() const { return const_iterator(items_.begin()); }
  const_iterator end() const { return const_iterator(items_.end()); }

 private:
  size_t Checked(size_t index) const {
    if (index >= items_.size()) throw ERukListError::IndexOutOfBounds(index);
    return index;
  }

  Storage items_;
};
