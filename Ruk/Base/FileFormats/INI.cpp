/*
 * Keeps an INI file as a list of sections, each a list of raw lines. Loading reads the bytes
 * whole, decodes them with rukIniDecodeText and hands the text to Parse, which files each
 * non-empty line under the last "[" header seen. Lookups go through FindSection, which tries the
 * section cached in lastSection_ before scanning in order. Writes go through ObtainSection and end
 * in Changed, which sets modified_ and fires OnChanged outside updates. Each load runs inside a
 * TRukIniUpdateScope, so OnChanged fires once as the scope closes, before Loaded.
 */
#include "Ruk/Base/FileFormats/INI.h"

#include <limits>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/FileFormats/IniText.h"
#include "Ruk/Base/Hex.h"
#include "Ruk/Base/Platform/SystemFile.h"
#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"

namespace {
// Decimal with optional sign, or hexadecimal after "$" or "0x"; a hexadecimal
// value may use all 32 bits, as it is a bit pattern.
std::optional<int32_t> TryParseInt32(std::u16string_view text) {
  std::optional<int64_t> value = rukTryStrToInt(text);
  if (!value) return std::nullopt;
  if (*value >= std::numeric_limits<int32_t>::min() && *value <= std::numeric_limits<int32_t>::max())
    return static_cast<int32_t>(*value);
  // Example: "$FFFFFFFF" gives -1 and "0x80000000" gives INT32_MIN, but decimal "4294967295"
  // fails; a text counts as hexadecimal when it holds any "$", "x" or "X".
  bool hex = text.find_first_of(u"$xX") != std::u16string_view::npos;
  if (hex && *value > 0 && *value <= std::numeric_limits<uint32_t>::max())
    return static_cast<int32_t>(static_cast<uint32_t>(*value));
  return std::nullopt;
}

// Reads until the stream ends rather than trusting its size, which a device
// or a folder opened as a file may report wrongly.
std::string ReadRest(TRukStream& stream) {
  constexpr size_t kChunk = TRukIniFile::kFileBufferSize;
  // The reported size only sizes the reservation, and only when it is positive and below 2^31.
  int64_t expected = stream.Size() - stream.Position();
  std::string bytes;
  if (expected > 0 && expected < (int64_t{1} << 31)) bytes.reserve(static_cast<size_t>(expected) + kChunk);
  for (;;) {
    size_t used = bytes.size();
    bytes.resize(used + kChunk);
    size_t read = stream.Read(bytes.data() + used, kChunk);
    bytes.resize(used + read);
    // Each round reads at most one chunk into the grown string and shrinks it back to what
    // arrived; a zero-byte read ends the loop.
    if (read == 0) return bytes;
  }
}

std::u16string MakeLine(std::u16string_view key, std::u16string_view value) {
  std::u16string line;
  line.reserve(key.size() + 1 + value.size());
  line.append(key).append(1, u'=').append(value);
  return line;
}
}  // namespace

TRukIniFile::TRukIniFile(const std::u16string& fileName, bool autoSave) : autoSave_(autoSave) {
  if (!fileName.empty()) LoadFromFile(fileName);
}

TRukIniFile::~TRukIniFile() {
  // Saves only with autoSave set, and UpdateFile itself writes only a modified file that has a
  // name.
  if (!autoSave_) return;
  try {
    UpdateFile();
  } catch (...) {  // nothing may leave a destructor; a failed save is reported by UpdateFile alone
  }
}

// ---- loading and saving

void TRukIniFile::LoadFromFile(const std::u16string& fileName) {
  {
    TRukIniUpdateScope update(*this);
    sections_.clear();
    // The cache must be dropped with the sections, as it would otherwise point into freed memory.
    lastSection_.store(nullptr, std::memory_order_relaxed);
    fileName_ = fileName;
    encoding_ = TRukTextEncoding::UTF16LE();
    try {
      TRukBufferedFileStream file(fileName, fmOpenRead | fmShareDenyNone, kFileBufferSize);
      LoadStreamContent(file);
    } catch (const ERukException&) {
      Clear();
      encoding_ = TRukTextEncoding::UTF16LE();
    }
  }
  // Cleared after the update, because the Clear inside the load marked the file modified.
  modified_ = false;
  Loaded();
}

void TRukIniFile::LoadFromStream(TRukStream& stream) {
  {
    TRukIniUpdateScope update(*this);
    LoadStreamContent(stream);
  }
  Loaded();
}

void TRukIniFile::LoadFromString(std::u16string_view text) {
  {
    TRukIniUpdateScope update(*this);
    Clear();
    Parse(text);
  }
  Loaded();
}

void TRukIniFile::LoadStreamContent(TRukStream& stream) {
  std::string bytes = ReadRest(stream);
  // found starts as the current encoding, and whatever rukIniDecodeText leaves in it becomes
  // encoding_ only after parsing.
  TRukTextEncoding found = encoding_;
  std::u16string text = rukIniDecodeText(bytes, found);
  bytes = std::string();
  Clear();
  Parse(text);
  encoding_ = found;
}

void TRukIniFile::Parse(std::u16string_view text) {
  TRukIniFileSection* current = nullptr;
  rukIniForEachLine(text, [&](std::u16string_view line) {
    // Blank lines are dropped here, which is why they do not survive a save.
    if (line.empty()) return;
    // Example: "[Main]" names Main, but "[Main" names Mai; a name already seen reuses that section
    // through ObtainSection.
    if (line.front() == u'[') {
      // The last character goes whatever it is; "[" alone names the empty section.
      current = &ObtainSection(line.size() < 2 ? std::u16string_view() : line.substr(1, line.size() - 2));
    } else if (current) {
      // Lines before the first header have no section and are dropped.
      current->Add(std::u16string(line));
    }
  });
}

std::u16string TRukIniFile::SaveToString() const {
  std::u16string text;
  for (const auto& section : sections_) {
    // Sections without lines are not written, so they vanish on reload.
    if (section->Empty()) continue;
    text.append(1, u'[').append(section->Name()).append(u"]\r\n");
    section->AppendText(text);
    text.append(u"\r\n");
  }
  return text;
}

void TRukIniFile::SaveToStream(TRukStream& stream, std::optional<TRukTextEncoding> encoding) const {
  const TRukTextEncoding& target = encoding ? *encoding : TRukTextEncoding::UTF16LE();
  std::string_view mark = target.Preamble();
  stream.WriteBuffer(mark.data(), mark.size());
  std::string bytes = target.Encode(SaveToString());
  stream.WriteBuffer(bytes.data(), bytes.size());
}

bool TRukIniFile::SaveToFile(const std::u16string& fileName, std::optional<TRukTextEncoding> encoding) const {
  try {
    rukSysFileClearAttributes(fileName);  // a read-only file is replaced
    TRukBufferedFileStream file(fileName, fmCreate, kFileBufferSize);
    SaveToStream(file, encoding);
    // Flushing inside the try turns a failed final write into false as well.
    file.Flush();
    return true;
  } catch (const ERukException&) {
    return false;
  }
}

bool TRukIniFile::UpdateFile() {
  if (fileName_.empty()) return false;
  if (!modified_) return true;
  // On failure modified_ stays set, so a later call tries again.
  if (!SaveToFile(fileName_, encoding_)) return false;
  modified_ = false;
  return true;
}

void TRukIniFile::Assign(const TRukIniFile& other) {
  // Copies through the saved text, so blank lines and empty sections are not copied, and Loaded
  // runs as for any load.
  if (&other != this) LoadFromString(other.SaveToString());
}

// Compares the saved texts: empty sections, which are not saved, make no difference, while key
// case and line order do.
bool TRukIniFile::operator==(const TRukIniFile& other) const { return SaveToString() == other.SaveToString(); }

// ---- lookup

const TRukIniFileSection* TRukIniFile::FindSection(std::u16string_view name) const {
  uint32_t hash = rukIniNameHash(name);
  const TRukIniFileSection* last = lastSection_.load(std::memory_order_relaxed);
  // A repeated lookup of the same section skips the scan.
  if (last && last->HasName(name, hash)) return last;
  for (const auto& section : sections_) {
    if (section->HasName(name, hash)) {
      lastSection_.store(section.get(), std::memory_order_relaxed);
      return section.get();
    }
  }
  return nullptr;
}

TRukIniFileSection* TRukIniFile::FindSection(std::u16string_view name) {
  return const_cast<TRukIniFileSection*>(static_cast<const TRukIniFile*>(this)->FindSection(name));
}

TRukIniFileSection& TRukIniFile::ObtainSection(std::u16string_view name) {
  if (TRukIniFileSection* found = FindSection(name)) return *found;
  sections_.push_back(std::make_unique<TRukIniFileSection>(std::u16string(name)));
  lastSection_.store(sections_.back().get(), std::memory_order_relaxed);
  return *sections_.back();
}

std::optional<std::u16string_view> TRukIniFile::FindValue(std::u16string_view section,
                                                          std::u16string_view key) const {
  const TRukIniFileSection* found = FindSection(section);
  if (!found) return std::nullopt;
  size_t index = found->IndexOfKey(key, rukIniNameHash(key));
  if (index == TRukIniFileSection::npos) return std::nullopt;
  return TRukIniFileSection::ValueOf(found->Line(index));
}

// ---- reading

std::u16string TRukIniFile::ReadString(std::u16string_view section, std::u16string_view key,
                                       std::u16string_view defaultValue) const {
  return std::u16string(FindValue(section, key).value_or(defaultValue));
}

int32_t TRukIniFile::ReadInteger(std::u16string_view section, std::u16string_view key,
                                 int32_t defaultValue) const {
  std::optional<std::u16string_view> value = FindValue(section, key);
  // A missing key and a value that does not parse both give the default.
  return value ? TryParseInt32(*value).value_or(defaultValue) : defaultValue;
}

bool TRukIniFile::ReadBool(std::u16string_view section, std::u16string_view key, bool defaultValue) const {
  // Any non-zero integer reads as true; a value that is not a number gives the default.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

TRukRect TRukIniFile::ReadRect(std::u16string_view section, std::u16string_view key,
                               const TRukRect& defaultValue) const {
  std::optional<std::u16string_view> value = FindValue(section, key);
  if (!value) return defaultValue;
  // Expects exactly four comma-separated integers in WriteRect's order, such as "10,20,300,400";
  // any other count or a bad part gives the whole default.
  std::vector<std::u16string> parts = rukSplit(*value, u',');
  if (parts.size() != 4) return defaultValue;
  int32_t edges[4];
  for (size_t i = 0; i < 4; ++i) {
    std::optional<int32_t> edge = TryParseInt32(parts[i]);
    if (!edge) return defaultValue;
    edges[i] = *edge;
  }
  return {edges[0], edges[1], edges[2], edges[3]};
}

bool TRukIniFile::ReadStream(std::u16string_view section, std::u16string_view key, TRukStream& stream) const {
  std::optional<std::u16string_view> value = FindValue(section, key);
  std::vector<uint8_t> bytes;
  if (!value || !rukTryHexToBytes(*value, bytes)) return false;
  // Decoding happens before the stream is touched; then the bytes replace the content from the
  // start, and SetSize trims any older tail.
  stream.SetPosition(0);
  stream.WriteBuffer(bytes.data(), bytes.size());
  stream.SetSize(static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  return true;
}

bool TRukIniFile::SectionExists(std::u16string_view section) const { return FindSection(section) != nullptr; }

bool TRukIniFile::ValueExists(std::u16string_view section, std::u16string_view key) const {
  return FindValue(section, key).has_value();
}

void TRukIniFile::ReadKeys(std::u16string_view section, TRukStringList& keys) const {
  keys.Clear();
  const TRukIniFileSection* found = FindSection(section);
  if (!found) return;
  for (size_t i = 0; i < found->Count(); ++i) {
    std::u16string_view key = TRukIniFileSection::KeyOf(found->Line(i));
    if (!key.empty()) keys.Add(std::u16string(key));
  }
}

std::u16string TRukIniFile::ReadSectionText(std::u16string_view section) const {
  std::u16string text;
  if (const TRukIniFileSection* found = FindSection(section)) found->AppendText(text);
  return text;
}

// ---- writing

void TRukIniFile::WriteString(std::u16string_view section, std::u16string_view key,
                              std::u16string_view value) {
  TRukIniFileSection& target = ObtainSection(section);
  size_t index = target.IndexOfKey(key, rukIniNameHash(key));
  // A new key goes to the end of the section; an existing key's first line is replaced in place,
  // keeping its position.
  if (index == TRukIniFileSection::npos) {
    target.Add(MakeLine(key, value));
  } else {
    target.Put(index, MakeLine(key, value));
  }
  Changed();
}

void TRukIniFile::WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value,
                              std::u16string_view defaultValue) {
  if (value != defaultValue) {
    WriteString(section, key, value);
  } else {
    DeleteKey(section, key);
  }
}

void TRukIniFile::WriteInteger(std::u16string_view section, std::u16string_view key, int32_t value) {
  WriteString(section, key, rukIntToStr(value));
}

void TRukIniFile::WriteBool(std::u16string_view section, std::u16string_view key, bool value) {
  WriteString(section, key, value ? u"1" : u"0");
}

void TRukIniFile::WriteRect(std::u16string_view section, std::u16string_view key, const TRukRect& value) {
  std::u16string text = rukIntToStr(value.Left);
  // Example: edges 10, 20, 300 and 400 give "10,20,300,400".
  for (int32_t edge : {value.Top, value.Right, value.Bottom}) text.append(1, u',').append(rukIntToStr(edge));
  WriteString(section, key, text);
}

void TRukIniFile::WriteStream(std::u16string_view section, std::u16string_view key, TRukStream& stream) {
  // Takes the stream's whole content from position 0, whatever its current position.
  std::vector<uint8_t> bytes(static_cast<size_t>(stream.Size()));
  if (bytes.empty()) {
    DeleteKey(section, key);
    return;
  }
  stream.SetPosition(0);
  stream.ReadBuffer(bytes.data(), bytes.size());
  WriteString(section, key, rukBytesToHex(bytes.data(), bytes.size()));
}

bool TRukIniFile::DeleteKey(std::u16string_view section, std::u16string_view key) {
  TRukIniFileSection* found = FindSection(section);
  if (!found) return false;
  size_t index = found->IndexOfKey(key, rukIniNameHash(key));
  if (index == TRukIniFileSection::npos) return false;
  // Removes only that first line; a repeated key's next line then becomes the one read.
  found->Delete(index);
  Changed();
  return true;
}

bool TRukIniFile::EraseSection(std::u16string_view section) {
  const TRukIniFileSection* found = FindSection(section);
  if (!found) return false;
  std::erase_if(sections_, [found](const auto& s) { return s.get() == found; });
  // The cache may point at the erased section, so it is dropped.
  lastSection_.store(nullptr, std::memory_order_relaxed);
  Changed();
  return true;
}

void TRukIniFile::WriteSectionText(std::u16string_view section, std::u16string_view text) {
  TRukIniFileSection& target = ObtainSection(section);
  // Creates the section when it is missing, even for empty text, and fires Changed once for the
  // whole text.
  target.Clear();
  rukIniForEachLine(text, [&](std::u16string_view line) { target.Add(std::u16string(line)); });
  Changed();
}

void TRukIniFile::Merge(const TRukIniFile& other, bool overwrite) {
  if (&other == this) return;
  // The writes below only set modified_; OnChanged fires once when the outermost update closes.
  TRukIniUpdateScope update(*this);
  for (const auto& source : other.sections_) {
    TRukIniFileSection* target = FindSection(source->Name());
    if (!target) {
      TRukIniFileSection& copy = ObtainSection(source->Name());
      for (size_t i = 0; i < source->Count(); ++i) copy.Add(source->Line(i));
      Changed();
      continue;
    }
    for (size_t i = 0; i < source->Count(); ++i) {
      std::u16string_view key = TRukIniFileSection::KeyOf(source->Line(i));
      // Lines with an empty key are not merged into a section both files have.
      if (key.empty()) continue;
      uint32_t hash = rukIniNameHash(key);
      if (source->IndexOfKey(key, hash) != i) continue;  // a repeated key reads as its first line
      // With overwrite, the target's first line for the key takes the other's value; otherwise
      // only keys missing here are added at the section's end.
      if (overwrite || target->IndexOfKey(key, hash) == TRukIniFileSection::npos)
        WriteString(source->Name(), key, TRukIniFileSection::ValueOf(source->Line(i)));
    }
  }
}

void TRukIniFile::Clear() {
  sections_.clear();
  lastSection_.store(nullptr, std::memory_order_relaxed);
  Changed();
}

// ---- change tracking

void TRukIniFile::Changed() {
  modified_ = true;
  // modified_ is set even inside an update; only the event waits.
  if (updateCount_ == 0 && OnChanged) OnChanged(*this);
}

void TRukIniFile::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate does nothing; the outermost one fires OnChanged
  // whether or not anything changed.
  if (updateCount_ > 0 && --updateCount_ == 0 && OnChanged) OnChanged(*this);
}
