/*
 * Keeps an ordered list of paths without duplicates, where two paths count as the same when
 * rukSameText matches them; Add also turns away empty paths.
 */
#include "Ruk/UI/Win/ShellBrowser/ShellTreePaths.h"

#include <algorithm>

#include "Ruk/Base/Strings.h"

bool TRukShellTreePaths::Contains(const std::u16string& path) const {
  return std::any_of(items_.begin(), items_.end(), [&](const auto& item) { return rukSameText(item.Path, path); });
}

bool TRukShellTreePaths::Add(const std::u16string& path, bool includeSubfolders) {
  if (path.empty() || Contains(path)) return false;
  items_.push_back({path, includeSubfolders});
  return true;
}
