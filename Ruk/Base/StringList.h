#pragma once
// The library's ordered text list: lookups ignore case in the user's locale,
// "name=value" lines, an optional owned object per line, plain and logical
// sort, and a sorted mode with duplicate handling.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Ruk/Base/Object.h"

enum class TRukDuplicates { Accept, Ignore, Error };

class TRukStringList {
 public:
  TRukStringList() = default;
  TRukStringList(std::initializer_list<std::u16string_view> lines);
  TRukStringList(TRukStringList&&) noexcept = default;
  TRukStringList& operator=(TRukStringList&&) noexcept = default;
  // Objects are owned by one list only: copying takes the texts alone.
  TRukStringList(const TRukStringList&) = delete;
  TRukStringList& operator=(const TRukStringList&) = delete;
  void AssignStrings(const TRukStringList& source);

  size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  const std::u16string& operator[](size_t index) const;
  const std::u16string& Strings(size_t index) const { return (*this)[index]; }
  void Put(size_t index, std::u16string text);

  TRukObject* Objects(size_t index) const;
  template <typename T>
  T* ObjectAs(size_t index) const { return dynamic_cast<T*>(Objects(index)); }
  void PutObject(size_t index, std::unique_ptr<TRukObject> object);
  std::unique_ptr<TRukObject> ExtractObject(size_t index);

  // Index of the new line; in a sorted list with Duplicates Ignore, the index
  // of the line already there.
  size_t Add(std::u16string text, std::unique_ptr<TRukObject> object = nullptr);
  void AddStrings(const TRukStringList& source);
  void Insert(size_t index, std::u16string text, std::unique_ptr<TRukObject> object = nullptr);
  void Delete(size_t index);
  void Exchange(size_t a, size_t b);
  void Move(size_t from, size_t to);
  void Clear() { items_.clear(); }

  // -1 when absent. Comparison ignores case unless CaseSensitive is set.
  ptrdiff_t IndexOf(std::u16string_view text) const;
  ptrdiff_t IndexOfName(std::u16string_view name) const;
  ptrdiff_t IndexOfObject(const TRukObject* object) const;
  bool Contains(std::u16string_view text) const { return IndexOf(text) >= 0; }

  // Name=value lines: the name is the text before the first "=", the whole
  // line when there is none (then the value is empty).
  std::u16string Names(size_t index) const;
  std::u16string ValueFromIndex(size_t index) const;
  void SetValueFromIndex(size_t index, std::u16string_view value);
  std::u16string Values(std::u16string_view name) const;
  // An empty value removes the line, as the name=value lists expect.
  void SetValue(std::u16string_view name, std::u16string_view value);

  // Every line followed by CR LF. Reading splits at CR LF, CR or LF.
  std::u16string Text() const;
  void SetText(std::u16string_view text);

  void Sort();
  void LogicalSort();
  // `compare` answers <0, 0, >0; equal lines keep their order.
  void CustomSort(const std::function<int(const TRukStringList&, size_t, size_t)>& compare);

  // A sorted list keeps itself in order; Insert and Put are refused on it.
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  TRukDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TRukDuplicates duplicates) { duplicates_ = duplicates; }
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool caseSensitive);
  char16_t NameValueSeparator() const { return separator_; }
  void SetNameValueSeparator(char16_t separator) { separator_ = separator; }

  // Binary search of a sorted list: true when found, `index` is the first
  // match or where the text would go.
  bool Find(std::u16string_view text, size_t& index) const;

  std::vector<std::u16string> ToVector() const;

 private:
  struct Item {
    std::u16string text;
    std::unique_ptr<TRukObject> object;
  };

  int CompareStrings(std::u16string_view a, std::u16string_view b) const;
  bool SameStrings(std::u16string_view a, std::u16string_view b) const;
  size_t Checked(size_t index) const;
  void InsertItem(size_t index, std::u16string text, std::unique_ptr<TRukObject> object);
  void SortItems(const std::function<int(std::u16string_view, std::u16string_view)>& compare);
  void RefuseWhenSorted() const;

  std::vector<Item> items_;
  bool sorted_ = false;
  bool caseSensitive_ = false;
  TRukDuplicates duplicates_ = TRukDuplicates::Ignore;
  char16_t separator_ = u'=';
};
