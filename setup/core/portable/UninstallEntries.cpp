/*
 * Reads the uninstaller's file list from the "Uninstall" INI section. The keys present are
 * filtered to plain decimal indexes below "Count", sorted and deduplicated, and each value is kept
 * only if IsPathBelowBase accepts it.
 */
#include "setup/core/portable/UninstallEntries.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Strings.h"

namespace {
constexpr char16_t kSection[] = u"Uninstall";

bool IsDelimiter(char16_t c) { return c == u'\\' || c == u'/'; }

// Windows drops trailing dots and blanks from a name, so ". ." or "..." can
// end up meaning the parent folder.
bool IsDotsAndBlanks(std::u16string_view component) {
  return std::all_of(component.begin(), component.end(), [](char16_t c) { return c == u'.' || c == u' '; });
}

// Keys are written as plain decimals; "01" or "+1" is not entry 1.
std::optional<int64_t> EntryIndex(std::u16string_view key) {
  // At most 10 digits, so the value stays below 10^10 and fits int64; "0" alone is allowed.
  if (key.empty() || key.size() > 10 || (key.size() > 1 && key[0] == u'0')) return std::nullopt;
  int64_t value = 0;
  for (char16_t c : key) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}
}  // namespace

bool IsPathBelowBase(std::u16string_view relative) {
  // Any colon rejects drive letters and stream names at once.
  if (relative.empty() || relative.find(u':') != std::u16string_view::npos) return false;
  size_t start = 0;
  while (true) {
    size_t end = start;
    while (end < relative.size() && !IsDelimiter(relative[end])) ++end;
    std::u16string_view component = relative.substr(start, end - start);
    // "a\..\b" stops at "..", "\a" at its leading empty component, "a\\b" at the empty middle one,
    // and "a\" at the empty one after the last delimiter.
    if (IsDotsAndBlanks(component)) return false;  // also the empty component of a leading delimiter
    if (end == relative.size()) return true;
    start = end + 1;
  }
}

std::vector<std::u16string> ReadUninstallEntries(const TRukIniFile& ini) {
  // A missing Count reads as 0, so no key passes the index test.
  const int64_t count = ini.ReadInteger(kSection, u"Count", 0);
  TRukStringList keys;
  ini.ReadKeys(kSection, keys);
  std::vector<int64_t> indexes;
  for (size_t i = 0; i < keys.Count(); ++i) {
    std::optional<int64_t> index = EntryIndex(keys[i]);
    // Keys at or beyond Count are dropped; a negative Count drops all.
    if (index && *index < count) indexes.push_back(*index);
  }
  std::sort(indexes.begin(), indexes.end());
  // The same key can be listed more than once, so each index is kept once.
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());

  std::vector<std::u16string> entries;
  for (int64_t index : indexes) {
    // Leading zeros were rejected, so the decimal text of the index is exactly the key that was
    // found.
    std::u16string entry = ini.ReadString(kSection, rukIntToStr(index), {});
    if (IsPathBelowBase(entry)) entries.push_back(std::move(entry));
  }
  return entries;
}
