#pragma once
// Between files on disk and entry names: entries are relative paths with "\"
// as separator.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct TSourceFile {
  std::filesystem::path Path;
  std::u16string EntryName;
};

// A folder contributes every file below it, named relative to it, in a
// stable order; a file contributes itself under its own name. Returns false
// and names the culprit when a source does not exist.
// Every folder searched is added to `folders` (a build that lists them as
// dependencies notices files that appear or go away).
bool CollectSourceFiles(const std::vector<std::u16string>& sources, std::vector<TSourceFile>& files,
                        std::vector<std::filesystem::path>& folders, std::u16string& missing);

// Where an entry lands below `folder`, or nothing when the name could
// escape it (absolute, drive, "..", empty parts).
std::optional<std::filesystem::path> ExtractionPath(const std::filesystem::path& folder,
                                                    const std::u16string& entryName);
