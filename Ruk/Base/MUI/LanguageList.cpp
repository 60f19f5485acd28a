/*
 * Keeps the items sorted by name so that each insertion position is found by binary search.
 */
#include "Ruk/Base/MUI/LanguageList.h"

#include <algorithm>

#include "Ruk/Base/Strings.h"

size_t TRukLanguageList::Add(TItem item) {
  // upper_bound places a new item after all equal names, so items with the same name keep their
  // order of addition.
  auto at = std::upper_bound(items_.begin(), items_.end(), item.Name, [](const std::u16string& name, const TItem& i) {
    return rukCompareText(name, i.Name) < 0;
  });
  const auto index = static_cast<size_t>(at - items_.begin());
  items_.insert(at, std::move(item));
  return index;
}

ptrdiff_t TRukLanguageList::DefaultIndex(int uiLanguage) const {
  // The user's language is searched first, then 1033; with no match at all, the result is index 0.
  for (int wanted : {uiLanguage, kRukLangIdEnglishUS})
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].LangId == wanted) return static_cast<ptrdiff_t>(i);
  return items_.empty() ? -1 : 0;
}
