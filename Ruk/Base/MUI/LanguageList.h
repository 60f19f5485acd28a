#pragma once
// Languages as they are offered for choice: in order of their display names,
// and the one taken when nobody chooses.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kRukLangIdEnglishUS = 1033;

class TRukLanguageList {
 public:
  struct TItem {
    std::u16string Name;  // display name ("File"/"Name")
    int LangId = 0;       // "File"/"LangId"
    intptr_t Data = 0;    // the caller's identifier
  };

  // Inserts by display name (ignoring case, in the user's locale), after
  // every item of an equal name; returns the item's index.
  size_t Add(TItem item);
  size_t Count() const { return items_.size(); }
  const TItem& operator[](size_t index) const { return items_[index]; }
  // The first item of the user's display language, else of English (United
  // States), else the first item; -1 when the list is empty.
  ptrdiff_t DefaultIndex(int uiLanguage) const;

 private:
  std::vector<TItem> items_;
};
