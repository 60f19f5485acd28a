/*
 * Section lookups compare names and keys ignoring case, and they check a cached hash first so that
 * most mismatches skip the text comparison. The section's name hash is computed once, in the
 * constructor. A line's key hash is computed the first time a lookup reaches that line, and it is
 * stored on the line. A line without "=" has an empty key.
 */
#include "Ruk/Base/FileFormats/IniSection.h"

#include "Ruk/Base/Strings.h"

namespace {
uint32_t ElfStep(uint32_t hash, char16_t c) {
  // The top nibble that the shift pushes out is folded back into bits 4..7 and then cleared, so
  // the hash always stays below 2^28.
  hash = (hash << 4) + c;
  uint32_t high = hash & 0xF0000000u;
  return (hash ^ (high >> 24)) & ~high;
}

uint32_t ElfHash(std::u16string_view text) {
  uint32_t hash = 0;
  for (char16_t c : text) hash = ElfStep(hash, c);
  return hash;
}
}  // namespace

uint32_t rukIniNameHash(std::u16string_view name) {
  // ASCII names (nearly all of them) skip the locale's case mapping.
  uint32_t hash = 0;
  for (char16_t c : name) {
    // A single non-ASCII unit discards the partial ASCII hash and rehashes the whole name after
    // the locale's upper-casing.
    if (c >= 0x80) return ElfHash(rukUpperCase(name));
    hash = ElfStep(hash, c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c);
  }
  return hash;
}

TRukIniFileSection::TRukIniFileSection(std::u16string name)
    : name_(std::move(name)), nameHash_(rukIniNameHash(name_)) {}

bool TRukIniFileSection::HasName(std::u16string_view name, uint32_t nameHash) const {
  return nameHash_ == nameHash && rukSameText(name_, name);
}

std::u16string_view TRukIniFileSection::KeyOf(std::u16string_view line) {
  size_t equals = line.find(u'=');
  return equals == std::u16string_view::npos ? std::u16string_view() : line.substr(0, equals);
}

std::u16string_view TRukIniFileSection::ValueOf(std::u16string_view line) {
  size_t equals = line.find(u'=');
  return equals == std::u16string_view::npos ? line : line.substr(equals + 1);
}

uint32_t TRukIniFileSection::KeyHash(const TLine& line) const {
  uint32_t hash = line.keyHash.load(kRelaxed);
  // Zero marks a hash that has not been computed yet. The empty key of a line without "=" really
  // hashes to 0 (the loop runs no steps), so such lines are rehashed on every lookup, which still
  // gives the right result.
  if (hash == 0) {
    hash = rukIniNameHash(KeyOf(line.text));
    line.keyHash.store(hash, kRelaxed);
  }
  return hash;
}

size_t TRukIniFileSection::IndexOfKey(std::u16string_view key, uint32_t keyHash) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    // The cheap hash comparison runs first; the text comparison only settles real matches and
    // collisions.
    if (KeyHash(lines_[i]) == keyHash && rukSameText(KeyOf(lines_[i].text), key)) return i;
  }
  return npos;
}

void TRukIniFileSection::AppendText(std::u16string& text) const {
  for (const TLine& line : lines_) {
    text += line.text;
    text += u"\r\n";
  }
}
