#include "Ruk/Base/StringList.h"

#include <algorithm>
#include <numeric>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/LogicalCompare.h"
#include "Ruk/Base/Strings.h"

TRukStringList::TRukStringList(std::initializer_list<std::u16string_view> lines) {
  for (auto line : lines) Add(std::u16string(line));
}

void TRukStringList::AssignStrings(const TRukStringList& source) {
  if (&source == this) return;
  Clear();
  AddStrings(source);
}

const std::u16string& TRukStringList::operator[](size_t index) const { return items_[Checked(index)].text; }

void TRukStringList::Put(size_t index, std::u16string text) {
  RefuseWhenSorted();
  items_[Checked(index)].text = std::move(text);
}

TRukObject* TRukStringList::Objects(size_t index) const { return items_[Checked(index)].object.get(); }

void TRukStringList::PutObject(size_t index, std::unique_ptr<TRukObject> object) {
  items_[Checked(index)].object = std::move(object);
}

std::unique_ptr<TRukObject> TRukStringList::ExtractObject(size_t index) {
  return std::move(items_[Checked(index)].object);
}

size_t TRukStringList::Add(std::u16string text, std::unique_ptr<TRukObject> object) {
  size_t index = items_.size();
  if (sorted_) {
    if (Find(text, index)) {
      if (duplicates_ == TRukDuplicates::Ignore) return index;
      if (duplicates_ == TRukDuplicates::Error) throw ERukListError(u"String list does not allow duplicates");
      // Accepted duplicates go after the lines equal to them.
      while (index < items_.size() && CompareStrings(items_[index].text, text) == 0) ++index;
    }
  }
  InsertItem(index, std::move(text), std::move(object));
  return index;
}

void TRukStringList::AddStrings(const TRukStringList& source) {
  std::vector<std::u16string> texts = source.ToVector();  // source may be this list
  for (auto& text : texts) Add(std::move(text));
}

void TRukStringList::Insert(size_t index, std::u16string text, std::unique_ptr<TRukObject> object) {
  RefuseWhenSorted();
  if (index > items_.size()) throw ERukListError::IndexOutOfBounds(index);
  InsertItem(index, std::move(text), std::move(object));
}

void TRukStringList::InsertItem(size_t index, std::u16string text, std::unique_ptr<TRukObject> object) {
  items_.insert(items_.begin() + static_cast<ptrdiff_t>(index), Item{std::move(text), std::move(object)});
}

void TRukStringList::Delete(size_t index) { items_.erase(items_.begin() + static_cast<ptrdiff_t>(Checked(index))); }

void TRukStringList::Exchange(size_t a, size_t b) {
  RefuseWhenSorted();
  std::swap(items_[Checked(a)], items_[Checked(b)]);
}

void TRukStringList::Move(size_t from, size_t to) {
  RefuseWhenSorted();
  Checked(from);
  Checked(to);
  Item item = std::move(items_[from]);
  items_.erase(items_.begin() + static_cast<ptrdiff_t>(from));
  items_.insert(items_.begin() + static_cast<ptrdiff_t>(to), std::move(item));
}

int TRukStringList::CompareStrings(std::u16string_view a, std::u16string_view b) const {
  return caseSensitive_ ? rukCompareStr(a, b) : rukCompareText(a, b);
}

bool TRukStringList::SameStrings(std::u16string_view a, std::u16string_view b) const {
  return caseSensitive_ ? a == b : rukSameText(a, b);
}

ptrdiff_t TRukStringList::IndexOf(std::u16string_view text) const {
  if (sorted_) {
    size_t index;
    return Find(text, index) ? static_cast<ptrdiff_t>(index) : -1;
  }
  for (size_t i = 0; i < items_.size(); ++i)
    if (SameStrings(items_[i].text, text)) return static_cast<ptrdiff_t>(i);
  return -1;
}

ptrdiff_t TRukStringList::IndexOfName(std::u16string_view name) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    std::u16string_view line = items_[i].text;
    size_t eq = line.find(separator_);
    if (eq != std::u16string_view::npos && SameStrings(line.substr(0, eq), name))
      return static_cast<ptrdiff_t>(i);
  }
  return -1;
}

ptrdiff_t TRukStringList::IndexOfObject(const TRukObject* object) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].object.get() == object) return static_cast<ptrdiff_t>(i);
  return -1;
}

std::u16string TRukStringList::Names(size_t index) const {
  const std::u16string& line = (*this)[index];
  size_t eq = line.find(separator_);
  return eq == std::u16string::npos ? line : line.substr(0, eq);
}

std::u16string TRukStringList::ValueFromIndex(size_t index) const {
  const std::u16string& line = (*this)[index];
  size_t eq = line.find(separator_);
  return eq == std::u16string::npos ? std::u16string() : line.substr(eq + 1);
}

void TRukStringList::SetValueFromIndex(size_t index, std::u16string_view value) {
  std::u16string line = Names(index) + separator_ + std::u16string(value);
  if (sorted_) {
    Delete(index);
    Add(std::move(line));
  } else {
    Put(index, std::move(line));
  }
}

std::u16string TRukStringList::Values(std::u16string_view name) const {
  ptrdiff_t index = IndexOfName(name);
  return index < 0 ? std::u16string() : ValueFromIndex(static_cast<size_t>(index));
}

void TRukStringList::SetValue(std::u16string_view name, std::u16string_view value) {
  ptrdiff_t index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(static_cast<size_t>(index));
  } else if (index < 0) {
    Add(std::u16string(name) + separator_ + std::u16string(value));
  } else {
    SetValueFromIndex(static_cast<size_t>(index), value);
  }
}

std::u16string TRukStringList::Text() const {
  std::u16string out;
  for (const Item& item : items_) {
    out += item.text;
    out += u"\r\n";
  }
  return out;
}

void TRukStringList::SetText(std::u16string_view text) {
  Clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    Add(std::u16string(text.substr(start, end - start)));
    if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ++end;
    start = end + 1;
  }
}

void TRukStringList::SortItems(const std::function<int(std::u16string_view, std::u16string_view)>& compare) {
  std::stable_sort(items_.begin(), items_.end(),
                   [&](const Item& a, const Item& b) { return compare(a.text, b.text) < 0; });
}

void TRukStringList::Sort() {
  SortItems([this](std::u16string_view a, std::u16string_view b) { return CompareStrings(a, b); });
}

void TRukStringList::LogicalSort() {
  RefuseWhenSorted();
  SortItems([this](std::u16string_view a, std::u16string_view b) {
    return rukLogicalCompare(a, b, !caseSensitive_);
  });
}

void TRukStringList::CustomSort(const std::function<int(const TRukStringList&, size_t, size_t)>& compare) {
  RefuseWhenSorted();
  // The comparison sees the list unchanged: sort a permutation, then apply it.
  std::vector<size_t> order(items_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return compare(*this, a, b) < 0; });
  std::vector<Item> sorted;
  sorted.reserve(items_.size());
  for (size_t i : order) sorted.push_back(std::move(items_[i]));
  items_ = std::move(sorted);
}

void TRukStringList::SetSorted(bool sorted) {
  if (sorted && !sorted_) Sort();
  sorted_ = sorted;
}

void TRukStringList::SetCaseSensitive(bool caseSensitive) {
  caseSensitive_ = caseSensitive;
  if (sorted_) Sort();
}

bool TRukStringList::Find(std::u16string_view text, size_t& index) const {
  size_t low = 0, high = items_.size();
  while (low < high) {
    size_t mid = low + (high - low) / 2;
    if (CompareStrings(items_[mid].text, text) < 0) low = mid + 1;
    else high = mid;
  }
  index = low;
  return low < items_.size() && CompareStrings(items_[low].text, text) == 0;
}

std::vector<std::u16string> TRukStringList::ToVector() const {
  std::vector<std::u16string> out;
  out.reserve(items_.size());
  for (const Item& item : items_) out.push_back(item.text);
  return out;
}

size_t TRukStringList::Checked(size_t index) const {
  if (index >= items_.size()) throw ERukListError::IndexOutOfBounds(index);
  return index;
}

void TRukStringList::RefuseWhenSorted() const {
  if (sorted_) throw ERukListError(u"Operation not allowed on sorted list");
}
