#pragma once
// Settings text in sections and keys, kept literally: a section is a list of
// raw lines and a line splits into key and value at its first "=" only when
// it is looked up. Nothing is trimmed and comments are ordinary lines, so a
// file is written back as it was read, apart from blank lines and repeated
// sections (which are joined).
//
// Missing, unreadable and uncreatable files are reported by results, never by
// exceptions. Reading is safe from several threads as long as none writes.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Ruk/Base/FileFormats/IniSection.h"
#include "Ruk/Base/TextEncoding.h"
#include "Ruk/Base/Geometry.h"

class TRukStream;
class TRukStringList;

class TRukIniFile {
 public:
  static constexpr size_t kFileBufferSize = 256 * 1024;

  TRukIniFile() = default;
  // Loads `fileName` when it is not empty; `autoSave` saves a modified file
  // on destruction.
  explicit TRukIniFile(const std::u16string& fileName, bool autoSave = false);
  virtual ~TRukIniFile();
  TRukIniFile(const TRukIniFile&) = delete;
  TRukIniFile& operator=(const TRukIniFile&) = delete;

  // Files and streams. A file that cannot be opened or read leaves the INI
  // file empty; afterwards it is not modified.
  virtual void LoadFromFile(const std::u16string& fileName);
  void LoadFromStream(TRukStream& stream);
  void LoadFromString(std::u16string_view text);
  // UTF-16LE when no encoding is given; the encoding's byte order mark first.
  void SaveToStream(TRukStream& stream, std::optional<TRukTextEncoding> encoding = std::nullopt) const;
  // Replaces a read-only file. False when the file cannot be written.
  bool SaveToFile(const std::u16string& fileName,
                  std::optional<TRukTextEncoding> encoding = std::nullopt) const;
  std::u16string SaveToString() const;
  // Saves a modified INI file to its file in the encoding it was read in.
  // False without a file name, true when nothing needed saving.
  bool UpdateFile();

  void Assign(const TRukIniFile& other);
  bool operator==(const TRukIniFile& other) const;

  const std::u16string& FileName() const { return fileName_; }
  const TRukTextEncoding& Encoding() const { return encoding_; }
  void SetEncoding(const TRukTextEncoding& encoding) { encoding_ = encoding; }
  bool AutoSave() const { return autoSave_; }
  void SetAutoSave(bool autoSave) { autoSave_ = autoSave; }

  // Reading. Section and key names ignore case in the user's locale; the
  // first match wins.
  std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                            std::u16string_view defaultValue) const;
  int32_t ReadInteger(std::u16string_view section, std::u16string_view key, int32_t defaultValue) const;
  bool ReadBool(std::u16string_view section, std::u16string_view key, bool defaultValue) const;
  TRukRect ReadRect(std::u16string_view section, std::u16string_view key, const TRukRect& defaultValue) const;
  // Decodes the hexadecimal value into `stream` and rewinds it. False, with
  // the stream untouched, when the key is missing or the value is not an even
  // number of hexadecimal digits.
  bool ReadStream(std::u16string_view section, std::u16string_view key, TRukStream& stream) const;
  bool SectionExists(std::u16string_view section) const;
  bool ValueExists(std::u16string_view section, std::u16string_view key) const;
  bool IsEmpty() const { return sections_.empty(); }
  size_t SectionCount() const { return sections_.size(); }
  const std::u16string& SectionName(size_t index) const { return sections_.at(index)->Name(); }
  // The non-empty keys of the section's lines, in order.
  void ReadKeys(std::u16string_view section, TRukStringList& keys) const;
  // Every line of the section followed by CR LF.
  std::u16string ReadSectionText(std::u16string_view section) const;

  // Writing.
  void WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  // Deletes the key instead when `value` equals `defaultValue`.
  void WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value,
                   std::u16string_view defaultValue);
  void WriteInteger(std::u16string_view section, std::u16string_view key, int32_t value);
  void WriteBool(std::u16string_view section, std::u16string_view key, bool value);
  void WriteRect(std::u16string_view section, std::u16string_view key, const TRukRect& value);
  // The whole stream as hexadecimal; an empty stream deletes the key.
  void WriteStream(std::u16string_view section, std::u16string_view key, TRukStream& stream);
  bool DeleteKey(std::u16string_view section, std::u16string_view key);
  bool EraseSection(std::u16string_view section);
  // Replaces the section's lines by the lines of `text` (empty lines kept).
  void WriteSectionText(std::u16string_view section, std::u16string_view text);
  // Copies the sections this file lacks whole; in sections both have, writes
  // the other's keys, keeping existing keys here unless `overwrite` is set.
  void Merge(const TRukIniFile& other, bool overwrite);
  void Clear();

  // Change tracking: OnChanged fires on a change outside any update, and once
  // when the outermost update ends.
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();
  std::function<void(TRukIniFile&)> OnChanged;

 protected:
  // Runs once after every completed load (file, stream, text or Assign).
  virtual void Loaded() {}

 private:
  const TRukIniFileSection* FindSection(std::u16string_view name) const;
  TRukIniFileSection* FindSection(std::u16string_view name);
  TRukIniFileSection& ObtainSection(std::u16string_view name);
  // The value of the key's first line, or nothing.
  std::optional<std::u16string_view> FindValue(std::u16string_view section, std::u16string_view key) const;
  void Parse(std::u16string_view text);
  void LoadStreamContent(TRukStream& stream);
  void Changed();

  std::vector<std::unique_ptr<TRukIniFileSection>> sections_;
  // The lookup cache; atomic because a file that is only read (the language
  // texts) may be read on several threads at once.
  mutable std::atomic<const TRukIniFileSection*> lastSection_{nullptr};
  std::u16string fileName_;
  TRukTextEncoding encoding_ = TRukTextEncoding::UTF16LE();
  bool autoSave_ = false;
  bool modified_ = false;
  int updateCount_ = 0;
};

// Keeps an INI file in one update for the lifetime of the scope.
class TRukIniUpdateScope {
 public:
  explicit TRukIniUpdateScope(TRukIniFile& ini) : ini_(ini) { ini_.BeginUpdate(); }
  ~TRukIniUpdateScope() noexcept(false) { ini_.EndUpdate(); }
  TRukIniUpdateScope(const TRukIniUpdateScope&) = delete;
  TRukIniUpdateScope& operator=(const TRukIniUpdateScope&) = delete;

 private:
  TRukIniFile& ini_;
};
