/*
 * Converts the file table to and from its little-endian byte layout at the end of a package's
 * plain content. Serialize emits the count and then each entry; the builder follows it with the
 * table's 4-byte length. LoadFromContent reads that length from the last 4 bytes to find the
 * table's start, and parses it through TTableCursor. The cursor bounds every read, so damaged
 * lengths raise ESetupPackageReadError rather than reading outside the buffer.
 */
#include "setup/core/package/SetupPackageFileTable.h"

#include "Ruk/Base/Strings.h"
#include "setup/core/package/SetupPackage.h"

namespace {

// Lowest byte first: the value 0x1234 with 2 bytes appends 34 then 12.
void PutLittleEndian(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int n = 0; n < bytes; ++n) out.push_back(static_cast<uint8_t>(value >> (8 * n)));
}

// Reads little-endian integers from a bounded range; any read past its end
// means the table is damaged.
class TTableCursor {
 public:
  TTableCursor(const uint8_t* begin, const uint8_t* end) : pos_(begin), end_(end) {}

  // Callers ask for at most 8 bytes, the width of the result; bytes 34 12 give 0x1234.
  uint64_t Take(size_t bytes) {
    Require(bytes);
    uint64_t value = 0;
    for (size_t n = 0; n < bytes; ++n) value |= static_cast<uint64_t>(pos_[n]) << (8 * n);
    pos_ += bytes;
    return value;
  }

  std::u16string TakeName(size_t length) {
    // Each UTF-16 unit takes two bytes, low byte first.
    Require(2 * length);
    std::u16string name(length, u'\0');
    for (size_t n = 0; n < length; ++n) name[n] = static_cast<char16_t>(pos_[2 * n] | pos_[2 * n + 1] << 8);
    pos_ += 2 * length;
    return name;
  }

 private:
  void Require(size_t bytes) const {
    // pos_ only moves by amounts already checked, so end_ - pos_ is never negative, and comparing
    // the remainder avoids forming a pointer beyond end_.
    if (static_cast<size_t>(end_ - pos_) < bytes) throw ESetupPackageReadError();
  }
  const uint8_t* pos_;
  const uint8_t* end_;
};

}  // namespace

void TSetupPackageFileTable::Add(TSetupPackageFileTableItem item) { items_.push_back(std::move(item)); }

bool TSetupPackageFileTable::Find(std::u16string_view name, const TSetupPackageFileTableItem*& entry) const {
  for (const auto& item : items_) {
    // Linear scan; the first match ends it.
    if (rukSameText(item.Name, name)) {
      entry = &item;
      return true;
    }
  }
  return false;
}

std::vector<uint8_t> TSetupPackageFileTable::Serialize() const {
  std::vector<uint8_t> out;
  PutLittleEndian(out, static_cast<uint32_t>(items_.size()), 4);
  for (const auto& item : items_) {
    PutLittleEndian(out, item.Name.size(), 2);
    for (char16_t c : item.Name) PutLittleEndian(out, c, 2);
    PutLittleEndian(out, static_cast<uint64_t>(item.Offset), 8);
    PutLittleEndian(out, static_cast<uint64_t>(item.Size), 8);
  }
  return out;
}

void TSetupPackageFileTable::LoadFromContent(const uint8_t* content, size_t size) {
  items_.clear();
  if (size < 4) throw ESetupPackageReadError();
  // Read as signed, so a length of 2^31 or more turns negative and fails the next check.
  auto tableLength = static_cast<int32_t>(TTableCursor(content + size - 4, content + size).Take(4));
  // The table needs at least its 4-byte count; with size 100 a length of 97 fails, since only 96
  // bytes precede the length field.
  if (tableLength < 4 || static_cast<size_t>(tableLength) > size - 4) throw ESetupPackageReadError();
  const uint8_t* tableEnd = content + size - 4;
  TTableCursor cursor(tableEnd - tableLength, tableEnd);
  auto count = static_cast<int32_t>(cursor.Take(4));
  // A huge positive count is caught later, when the cursor runs out of bytes.
  if (count < 0) throw ESetupPackageReadError();
  for (int32_t n = 0; n < count; ++n) {
    TSetupPackageFileTableItem item;
    item.Name = cursor.TakeName(cursor.Take(2));
    item.Offset = static_cast<int64_t>(cursor.Take(8));
    item.Size = static_cast<int64_t>(cursor.Take(8));
    auto contentSize = static_cast<int64_t>(size);
    // Size is compared with what remains after Offset, so Offset + Size is never computed and
    // cannot overflow; an Offset equal to the size is allowed only for an empty entry.
    if (item.Offset < 0 || item.Size < 0 || item.Offset > contentSize || item.Size > contentSize - item.Offset)
      throw ESetupPackageReadError();
    items_.push_back(std::move(item));
  }
}
