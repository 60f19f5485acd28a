/*
 * Implements the path helpers by scanning backwards from the end for folder ends and dots, and by
 * rebuilding cleaned names character by character. rukValidatePath splits off the root and runs
 * rukValidateFileName over each component.
 */
#include "Ruk/Base/Paths.h"

#include <vector>

#include "Ruk/Base/Strings.h"

namespace {

bool IsFolderEnd(char16_t c) { return c == u'\\' || c == u'/' || c == u':'; }

// Position of the last ":", "\" or "/", or npos.
size_t LastFolderEnd(std::u16string_view path) {
  // The condition i-- > 0 visits the indices from size-1 down to 0 without underflowing the
  // unsigned counter.
  for (size_t i = path.size(); i-- > 0;)
    if (IsFolderEnd(path[i])) return i;
  return std::u16string_view::npos;
}

// Position of the extension's dot, or npos when the name has none.
size_t ExtensionStart(std::u16string_view path) {
  for (size_t i = path.size(); i-- > 0;) {
    if (path[i] == u'.') return i;
    // A blank or folder end found before any dot means the name has no extension: "C:\dir.v2\name"
    // and "a.b c" both give npos.
    if (path[i] == u' ' || IsFolderEnd(path[i])) break;
  }
  return std::u16string_view::npos;
}

bool IsForbiddenInName(char16_t c) {
  return std::u16string_view(u"\\<>*:?|/").find(c) != std::u16string_view::npos;
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::u16string rukIncludeTrailingPathDelimiter(std::u16string_view path) {
  std::u16string result(path);
  if (!result.empty() && result.back() != kRukPathDelimiter) result += kRukPathDelimiter;
  return result;
}

std::u16string rukExcludeTrailingPathDelimiter(std::u16string_view path) {
  if (!path.empty() && path.back() == kRukPathDelimiter) path.remove_suffix(1);
  return std::u16string(path);
}

std::u16string rukExtractFilePath(std::u16string_view path) {
  size_t end = LastFolderEnd(path);
  return end == std::u16string_view::npos ? std::u16string() : std::u16string(path.substr(0, end + 1));
}

std::u16string rukExtractFileName(std::u16string_view path) {
  size_t end = LastFolderEnd(path);
  return std::u16string(end == std::u16string_view::npos ? path : path.substr(end + 1));
}

std::u16string rukExtractFileExt(std::u16string_view path) {
  if (path.find(u"://") != std::u16string_view::npos) {
    size_t query = path.rfind(u'?');
    if (query != std::u16string_view::npos) path = path.substr(0, query);
  }
  size_t dot = ExtensionStart(path);
  return dot == std::u16string_view::npos ? std::u16string() : std::u16string(path.substr(dot));
}

std::u16string rukExtractLastPathPart(std::u16string_view path) {
  while (!path.empty() && IsFolderEnd(path.back())) path.remove_suffix(1);
  return rukExtractFileName(path);
}

std::u16string rukChangeFileExt(std::u16string_view path, std::u16string_view extension) {
  size_t dot = ExtensionStart(path);
  // The dot goes with the old extension, so `extension` must bring its own: ("a.txt", ".bak")
  // gives "a.bak".
  std::u16string result(dot == std::u16string_view::npos ? path : path.substr(0, dot));
  result += extension;
  return result;
}

std::u16string rukValidateFileName(std::u16string_view name, char16_t replacement) {
  std::u16string result;
  result.reserve(name.size());
  for (char16_t c : name) {
    // Characters below 32 are dropped. With replacement '_', "  a:b. " becomes "a_b": the colon is
    // replaced, the leading blanks are erased, and the trailing blank and dot are popped.
    if (c == u'"')
      result += u'\'';
    else if (IsForbiddenInName(c)) {
      if (replacement) result += replacement;
    } else if (c >= 32)
      result += c;
  }
  size_t first = result.find_first_not_of(u' ');
  result.erase(0, first == std::u16string::npos ? result.size() : first);
  // The first character stays even when it is a dot (".config").
  while (result.size() > 1 && (result.back() == u' ' || result.back() == u'.')) result.pop_back();
  // The cut comes after trimming, so it may leave a trailing blank or dot.
  if (result.size() > kRukMaxShortPath) result.resize(kRukMaxShortPath);
  return result;
}

std::u16string rukValidatePath(std::u16string_view path) {
  static constexpr std::u16string_view kLongPrefix = u"\\\\?\\";
  // A "\\?\" prefix is kept verbatim in front of the root. A drive "C:" or a server "\\srv" may
  // follow it; any other path has no root and stays relative.
  size_t rootStart = StartsWith(path, kLongPrefix) ? kLongPrefix.size() : 0;
  std::u16string_view rest = path.substr(rootStart);
  size_t rootLength = 0;
  if (rest.size() >= 2 && rest[1] == u':' &&
      ((rest[0] >= u'A' && rest[0] <= u'Z') || (rest[0] >= u'a' && rest[0] <= u'z')))
    rootLength = 2;
  else if (StartsWith(rest, u"\\\\")) {
    size_t serverEnd = rest.find(u'\\', 2);
    rootLength = serverEnd == std::u16string_view::npos ? rest.size() : serverEnd;
  }
  std::u16string root(path.substr(0, rootStart + rootLength));
  std::u16string result = root;
  if (rootLength > 0) result += kRukPathDelimiter;
  bool first = true;
  for (const std::u16string& part : rukSplit(rest.substr(rootLength), kRukPathDelimiter)) {
    std::u16string clean = rukValidateFileName(part);
    // Empty pieces vanish, so doubled delimiters collapse and a component made only of forbidden
    // characters disappears: "C:\a<\\b" becomes "C:\a\b".
    if (clean.empty()) continue;
    if (!first) result += kRukPathDelimiter;
    result += clean;
    first = false;
  }
  // A trailing delimiter in the input is put back, because the splitting loses it.
  if (!path.empty() && path.back() == kRukPathDelimiter && !result.empty() && result.back() != kRukPathDelimiter)
    result += kRukPathDelimiter;
  return result;
}

bool rukIsFileExtInList(std::u16string_view list, std::u16string_view extension) {
  if (list.size() < 3 || extension.empty()) return false;
  size_t start = 0;
  // Only items closed by ";" are examined. "*.txt; *.log;" matches ".LOG" once leading blanks are
  // skipped, and an item without "*" never matches.
  for (size_t end = list.find(u';'); end != std::u16string_view::npos; end = list.find(u';', start)) {
    std::u16string_view item = list.substr(start, end - start);
    start = end + 1;
    while (!item.empty() && item.front() == u' ') item.remove_prefix(1);
    if (!item.empty() && item.front() == u'*' && rukSameText(item.substr(1), extension)) return true;
  }
  return false;
}

std::u16string rukLongPath(std::u16string_view path) {
  // A network path loses its two leading backslashes under the UNC prefix: "\\srv\share\..."
  // becomes "\\?\UNC\srv\share\...".
  if (path.size() < kRukMaxShortPath || StartsWith(path, u"\\\\?\\")) return std::u16string(path);
  if (StartsWith(path, u"\\\\")) return u"\\\\?\\UNC\\" + std::u16string(path.substr(2));
  return u"\\\\?\\" + std::u16string(path);
}
