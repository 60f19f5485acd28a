#pragma once
// The file table of a package: entries in the order they were added.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TSetupPackageFileTableItem {
  int64_t Offset = 0;  // from the start of the plain content
  int64_t Size = 0;
  std::u16string Name;
};

class TSetupPackageFileTable {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  const TSetupPackageFileTableItem& operator[](int index) const { return items_[static_cast<size_t>(index)]; }

  void Add(TSetupPackageFileTableItem item);
  void Clear() { items_.clear(); }

  // The first entry whose name equals `name` ignoring case (locale-aware,
  // equal length); later duplicates are never found.
  bool Find(std::u16string_view name, const TSetupPackageFileTableItem*& entry) const;

  // Count, then every entry: name length, UTF-16LE name, offset, size.
  std::vector<uint8_t> Serialize() const;

  // Reads the table from the end of the plain content (its last 4 bytes are
  // the table's length). The checksum does not protect against a crafted
  // package, so every length, count, offset and size must lie inside the
  // content; otherwise ESetupPackageReadError.
  void LoadFromContent(const uint8_t* content, size_t size);

 private:
  std::vector<TSetupPackageFileTableItem> items_;
};
