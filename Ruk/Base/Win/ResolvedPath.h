#pragma once
// What a path really names once the system has resolved it: the final path of
// an open file or folder (links, short names, substituted drives and the
// long-path prefix all resolved) and its identity on its volume.
#include <windows.h>

#include <cstdint>
#include <string>

// `path` made absolute the way the system does before it opens it ("." and
// "..", trailing dots and blanks, "/" as delimiter), without the long-path
// prefix; empty for an empty path.
std::u16string rukFullPath(const std::u16string& path);

// The final path of an open handle as "C:\..." or "\\server\share\...";
// empty when the system cannot tell.
std::u16string rukFinalPathOf(HANDLE handle);
// The final path of what `path` leads to, links followed; empty when it
// cannot be opened.
std::u16string rukResolvedPath(const std::u16string& path);

// A file or folder's identity: its volume's serial number and its index there.
struct TRukFileIdentity {
  uint32_t Volume = 0;
  uint64_t Index = 0;
  bool operator==(const TRukFileIdentity&) const = default;
};
// Of what `path` leads to, links followed; false when it cannot be opened.
bool rukFileIdentity(const std::u16string& path, TRukFileIdentity& identity);

// Ordinal comparisons ignoring case, as the file system compares names.
bool rukSamePathText(std::u16string_view a, std::u16string_view b);
bool rukStartsPathText(std::u16string_view prefix, std::u16string_view path);
