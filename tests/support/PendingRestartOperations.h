/*
 * Snapshots the PendingFileRenameOperations value under HKLM at construction and, on destruction,
 * writes the snapshot back, or deletes the value if the snapshot was empty or missing. Added and
 * AddedRenames read the value again, parse both the snapshot and the current data, and return the
 * entries past the count seen at construction, so they assume new operations are appended. Every
 * read and the restore open the key with read and write access.
 */
#pragma once
// What MoveFileExW has scheduled for the next restart, read from the session
// manager's list of pending operations: pairs of a source and a target
// (empty for a deletion). The value is put back when the scope ends.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Handles.h"

class TPendingRestartOperations {
 public:
  TPendingRestartOperations() : saved_(ReadRaw()) {}
  ~TPendingRestartOperations() {
    TRukRegKey key = Open();
    if (saved_.empty())
      RegDeleteValueW(key.Get(), kValue);
    else
      RegSetValueExW(key.Get(), kValue, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(saved_.data()),
                     static_cast<DWORD>(saved_.size() * sizeof(char16_t)));
  }
  // Deletions scheduled since construction, without the "\\??\\" prefix.
  std::vector<std::u16string> Added() const {
    std::vector<std::u16string> before = Deletions(saved_), now = Deletions(ReadRaw());
    // Example: two deletions before and three now returns only the third; if the list shrank, min
    // makes the result empty instead of starting past the end.
    return {now.begin() + static_cast<ptrdiff_t>(std::min(before.size(), now.size())), now.end()};
  }
  // Renames scheduled since construction, as "source -> target".
  std::vector<std::u16string> AddedRenames() const {
    std::vector<std::u16string> before = Renames(saved_), now = Renames(ReadRaw());
    return {now.begin() + static_cast<ptrdiff_t>(std::min(before.size(), now.size())), now.end()};
  }

 private:
  static constexpr const wchar_t* kValue = L"PendingFileRenameOperations";
  static TRukRegKey Open() {
    TRukRegKey key;
    RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Control\\Session Manager", 0,
                  KEY_READ | KEY_WRITE, key.Receive());
    return key;
  }
  static std::u16string ReadRaw() {
    TRukRegKey key = Open();
    DWORD size = 0;
    if (RegQueryValueExW(key.Get(), kValue, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return {};
    // The first query gives the size in bytes, which is halved into char16_t units; the data keeps
    // its terminating nulls.
    std::u16string data(size / sizeof(char16_t), u'\0');
    RegQueryValueExW(key.Get(), kValue, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size);
    return data;
  }
  static std::u16string Bare(const std::u16string& path) {
    std::u16string bare = path.starts_with(u"!") ? path.substr(1) : path;
    return bare.starts_with(u"\\??\\") ? bare.substr(4) : bare;
  }
  static std::vector<std::u16string> Renames(const std::u16string& data) {
    std::vector<std::u16string> renames;
    std::vector<std::u16string> names = rukSplit(data, u'\0');
    // Names are taken two at a time and the walk stops at the first empty source; a pair with an
    // empty target is a deletion and is skipped here.
    for (size_t i = 0; i + 1 < names.size() && !names[i].empty(); i += 2)
      if (!names[i + 1].empty()) renames.push_back(Bare(names[i]) + u" -> " + Bare(names[i + 1]));
    return renames;
  }
  static std::vector<std::u16string> Deletions(const std::u16string& data) {
    std::vector<std::u16string> deletions;
    size_t at = 0;
    auto next = [&] {
      // find returns npos when no null follows, and min turns that into data.size(), so a final
      // name without a terminator still ends cleanly.
      size_t end = std::min(data.find(u'\0', at), data.size());
      std::u16string text = data.substr(at, end - at);
      at = end + 1;
      return text;
    };
    while (at < data.size()) {
      std::u16string source = next();
      if (source.empty()) break;
      // A source at the very end with no target after it is counted as a deletion.
      std::u16string target = at < data.size() ? next() : u"";
      if (target.empty()) deletions.push_back(source.starts_with(u"\\??\\") ? source.substr(4) : source);
    }
    return deletions;
  }
  std::u16string saved_;
};
