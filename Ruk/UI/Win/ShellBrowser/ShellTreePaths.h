#pragma once
// The folder browser's result: paths in order, each once, with whether its
// subfolders are included.
#include <string>
#include <vector>

struct TRukShellTreePath {
  std::u16string Path;
  bool IncludeSubfolders = false;
  friend bool operator==(const TRukShellTreePath&, const TRukShellTreePath&) = default;
};

class TRukShellTreePaths {
 public:
  // False (and nothing added) when the path is already listed, whatever its case.
  bool Add(const std::u16string& path, bool includeSubfolders);
  bool Contains(const std::u16string& path) const;
  bool Empty() const { return items_.empty(); }
  size_t Count() const { return items_.size(); }
  const TRukShellTreePath& operator[](size_t index) const { return items_.at(index); }
  const std::vector<TRukShellTreePath>& Items() const { return items_; }
  void Clear() { items_.clear(); }

 private:
  std::vector<TRukShellTreePath> items_;
};
