#pragma once
// Path texts: splitting, extensions, cleaning and the long-path prefix. Pure
// text work, no file-system access; "\" is the path delimiter, "/" and ":"
// also end a folder part where the rules say so.
#include <string>
#include <string_view>

constexpr char16_t kRukPathDelimiter = u'\\';
// Paths of this many characters or more need the long-path prefix.
constexpr size_t kRukMaxShortPath = 260;

// Adds "\" unless present; an empty path stays empty.
std::u16string rukIncludeTrailingPathDelimiter(std::u16string_view path);
std::u16string rukExcludeTrailingPathDelimiter(std::u16string_view path);

// Everything up to and including the last ":", "\" or "/".
std::u16string rukExtractFilePath(std::u16string_view path);
// Everything after the last ":", "\" or "/".
std::u16string rukExtractFileName(std::u16string_view path);
// From the last "." on, when that "." follows the last blank, "\", "/" and
// ":"; otherwise empty. In an address (a text with "://") the query from the
// last "?" on is ignored.
std::u16string rukExtractFileExt(std::u16string_view path);
// The last component of a path, without delimiters.
std::u16string rukExtractLastPathPart(std::u16string_view path);
// Replaces the extension, or appends `extension` when there is none.
std::u16string rukChangeFileExt(std::u16string_view path, std::u16string_view extension);

// Makes a text usable as one file or folder name. `replacement` 0 drops the
// characters that a name cannot hold.
std::u16string rukValidateFileName(std::u16string_view name, char16_t replacement = 0);
// Keeps the root (drive, server or nothing) and cleans every component.
std::u16string rukValidatePath(std::u16string_view path);

// `list` is a series of "*" + extension + ";" items; true when one item's
// extension equals `extension`, ignoring case. The list must end with ";".
bool rukIsFileExtInList(std::u16string_view list, std::u16string_view extension);

// The form of `path` that the file system accepts beyond 260 characters:
// "\\?\" + path, or "\\?\UNC\" + path without its two leading backslashes for
// a network path. Shorter or already prefixed paths come back unchanged.
std::u16string rukLongPath(std::u16string_view path);
