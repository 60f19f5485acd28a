#pragma once
// One section of an INI file: a name and raw text lines. A line's key is the
// text before its first "=" (empty without one) and is only worked out when
// the line is looked up; the hash of each key is cached on the line.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The ELF hash of the name upper-cased in the user's locale. Names that
// compare equal ignoring case get the same hash, so it filters lookups.
uint32_t rukIniNameHash(std::u16string_view name);

class TRukIniFileSection {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  explicit TRukIniFileSection(std::u16string name);

  const std::u16string& Name() const { return name_; }
  uint32_t NameHash() const { return nameHash_; }
  bool HasName(std::u16string_view name, uint32_t nameHash) const;

  size_t Count() const { return lines_.size(); }
  bool Empty() const { return lines_.empty(); }
  const std::u16string& Line(size_t index) const { return lines_[index].text; }
  static std::u16string_view KeyOf(std::u16string_view line);
  static std::u16string_view ValueOf(std::u16string_view line);

  // The first line whose key equals `key` ignoring case, or npos.
  size_t IndexOfKey(std::u16string_view key, uint32_t keyHash) const;

  void Add(std::u16string line) { lines_.emplace_back(std::move(line)); }
  void Put(size_t index, std::u16string line) { lines_[index] = TLine(std::move(line)); }
  void Delete(size_t index) { lines_.erase(lines_.begin() + static_cast<ptrdiff_t>(index)); }
  void Clear() { lines_.clear(); }

  // Every line followed by CR LF.
  void AppendText(std::u16string& text) const;

 private:
  // Lookups of a file that is only read may run on several threads at once;
  // the hash is filled in lazily, so it is atomic (the same value is written
  // by whichever reader gets there first).
  struct TLine {
    explicit TLine(std::u16string line) : text(std::move(line)) {}
    TLine(TLine&& other) noexcept : text(std::move(other.text)), keyHash(other.keyHash.load(kRelaxed)) {}
    TLine& operator=(TLine&& other) noexcept {
      text = std::move(other.text);
      keyHash.store(other.keyHash.load(kRelaxed), kRelaxed);
      return *this;
    }
    std::u16string text;
    mutable std::atomic<uint32_t> keyHash{0};  // 0 until computed
  };
  static constexpr std::memory_order kRelaxed = std::memory_order_relaxed;
  uint32_t KeyHash(const TLine& line) const;

  std::u16string name_;
  uint32_t nameHash_;
  std::vector<TLine> lines_;
};
