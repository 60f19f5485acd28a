/*
 * Turns the files and folders named on the command line into pairs of disk path and entry name,
 * and maps an entry name back to a path below an extraction folder. Entry names always use
 * backslashes. EntryNameOf converts a generic slash path, and ExtractionPath splits a name on
 * backslashes and rejects any part that could leave the folder.
 */
#include "EntryNames.h"

#include <algorithm>

#include "Ruk/Base/Strings.h"

namespace fs = std::filesystem;

namespace {

std::u16string EntryNameOf(const fs::path& relative) {
  std::u16string name = relative.generic_u16string();
  std::replace(name.begin(), name.end(), u'/', u'\\');
  return name;
}

// A folder's files are sorted by entry name before they are appended, so their order doesn't
// depend on the directory iterator. Files from different sources keep the order of the arguments.
void CollectFolder(const fs::path& folder, std::vector<TSourceFile>& files, std::vector<fs::path>& folders) {
  std::vector<TSourceFile> found;
  folders.push_back(folder);
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    if (item.is_directory()) folders.push_back(item.path());
    if (item.is_regular_file()) found.push_back({item.path(), EntryNameOf(item.path().lexically_relative(folder))});
  }
  std::sort(found.begin(), found.end(),
            [](const TSourceFile& a, const TSourceFile& b) { return a.EntryName < b.EntryName; });
  files.insert(files.end(), found.begin(), found.end());
}

}  // namespace

bool CollectSourceFiles(const std::vector<std::u16string>& sources, std::vector<TSourceFile>& files,
                        std::vector<fs::path>& folders, std::u16string& missing) {
  for (const auto& source : sources) {
    fs::path path(source);
    std::error_code error;
    // The error code stops a missing or unreadable source from throwing. Both checks then fail,
    // and the source is reported as missing.
    if (fs::is_directory(path, error)) {
      CollectFolder(path, files, folders);
    } else if (fs::is_regular_file(path, error)) {
      files.push_back({path, path.filename().u16string()});
    } else {
      missing = source;
      return false;
    }
  }
  return true;
}

std::optional<fs::path> ExtractionPath(const fs::path& folder, const std::u16string& entryName) {
  if (entryName.empty()) return std::nullopt;
  fs::path target = folder;
  for (const auto& part : rukSplit(entryName, u'\\')) {
    // A slash or colon inside a part is rejected so that a part cannot hide another separator or a
    // drive, as in "C:" or "a/../b".
    bool unsafe = part.empty() || part == u"." || part == u".." || part.find_first_of(u"/:") != std::u16string::npos;
    if (unsafe) return std::nullopt;
    target /= fs::path(part);
  }
  return target;
}
