#pragma once
// The small file operations that the engine's and the product's actions share.
#include <string>

class TRukConfinedTree;

// Copies, replacing an existing target; the system's error otherwise, with
// "source -> target" as extra text.
void CopyFileOrFail(const std::u16string& source, const std::u16string& target);
// Deletes the file, read-only or not. A file that cannot be deleted (in use)
// is renamed out of the way (into the temporary folder when that lies on its
// volume, else to a free name in its own folder), so the name is free at
// once, and deleted at the next restart; a file that cannot even be renamed
// is deleted at the next restart under its own name. Nothing is reported.
void DeleteFileOrDelay(const std::u16string& fileName);
// The same for a file below `tree`, the way elevated work in a folder that
// users can change must: a link is removed as a link, and a path that
// resolves elsewhere stays where it is (recorded).
void DeleteFileOrDelay(const std::u16string& fileName, const TRukConfinedTree& tree);
// Marks the file for deletion at the next restart; the result is ignored.
void DeleteAtReboot(const std::u16string& fileName);
// Starts the command line shown and waits for it; false when it cannot start.
bool RunAndWait(const std::u16string& commandLine);
// `path` in double quotes, for a command line.
std::u16string QuotedPath(const std::u16string& path);
