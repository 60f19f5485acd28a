#pragma once
// Elevated work in a folder that other users can change (a destination they
// chose, their own profile folders). Every file or folder is opened without
// following a link before anything is done to it, and only what really lies
// below the tree's root is read, written, renamed, deleted or walked: a link
// is removed as a link, never followed, and whatever resolves elsewhere is
// left alone and recorded with the reason (Ruk/Base/SkippedPaths.h).
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Handles.h"

enum class TRukEntryKind {
  Missing,
  File,
  Folder,
  Link,      // a junction or symbolic link itself, where the system can open one
  Outside,   // not really below the root; recorded
  Unopened,  // there, but it cannot be opened now (in use, no rights): GetLastError tells
};

// What a deletion came to.
enum class TRukRemoval { Gone, Skipped, Failed };

class TRukConfinedTree {
 public:
  // `within`: a folder the root must lie in once resolved (the user's own
  // profile folder for the player's settings folder in it).
  explicit TRukConfinedTree(const std::u16string& root, const std::u16string& within = {});

  // Absolute, with trailing delimiter, as given.
  const std::u16string& Root() const { return root_; }
  // The root is a folder of its own (not a link), inside `within` when given.
  bool Usable() const { return !rootFinal_.empty(); }
  // Creates a missing root and its missing parents, each only where the
  // folder above it is really the folder its path names.
  bool EnsureRoot() const;
  // The text of `path` names the root or something below it.
  bool Holds(const std::u16string& path) const;

  // Opens `path` without following a link at its end. File and Folder leave
  // the handle open on that entry, Link on the link itself.
  TRukEntryKind Open(const std::u16string& path, DWORD access, TRukHandle& handle,
                     DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE) const;
  TRukEntryKind Inspect(const std::u16string& path) const;

  // A file (read-only or not) or a link to anything.
  TRukRemoval Delete(const std::u16string& path) const;
  // An empty folder, or a link to a folder.
  TRukRemoval RemoveEmptyFolder(const std::u16string& path) const;
  // A folder with everything in it (a link: only the link); stops at the
  // first entry that fails, passes over those skipped.
  TRukRemoval DeleteTree(const std::u16string& path) const;
  // A file or folder to a free name below the root.
  bool Rename(const std::u16string& from, const std::u16string& to) const;
  // The folder and its missing parents below the root; `security` for those
  // created. A link or file in the way makes it fail.
  bool MakeFolder(const std::u16string& path, SECURITY_ATTRIBUTES* security = nullptr) const;
  // A new empty file open for reading and writing, unshared; a file or link
  // of that name is removed first. Empty when it cannot be made.
  TRukHandle NewFile(const std::u16string& path, SECURITY_ATTRIBUTES* security = nullptr) const;
  // Open for reading with writing denied to others; empty unless `path` is a
  // file really below the root (`kind` tells which).
  TRukHandle OpenForRead(const std::u16string& path, TRukEntryKind* kind = nullptr) const;
  // Copies the tree of `source` (below this root) into `target` (below the
  // root of `targetTree`), overwriting files, times and attributes kept;
  // links and what lies outside are left out. False at the first file that
  // cannot be copied.
  bool CopyTree(const std::u16string& source, const TRukConfinedTree& targetTree,
                const std::u16string& target) const;
  // rukEnumFiles below the root: what resolves elsewhere is left out
  // (recorded); a link itself is listed, where the system shows one, but a
  // folder is entered only when it is really a folder below the root.
  void EnumFiles(const std::u16string& folder, const std::u16string& extensions, const TRukPathReceiver& receiver,
                 uint32_t kinds = rfkFiles, bool recursive = false) const;

 private:
  // Again on use while the root is missing: it may have been made since.
  void Resolve() const;
  bool Relative(const std::u16string& fullPath, std::u16string& relative) const;
  TRukEntryKind Skip(const std::u16string& path, const std::u16string& reason) const;
  void RecordRefusal() const;
  TRukEntryKind Check(const std::u16string& path, const std::u16string& relative, HANDLE handle) const;
  bool IsPlainFolder(const std::u16string& folder) const;
  bool CopyOneFile(const std::u16string& source, const TRukConfinedTree& targetTree,
                   const std::u16string& target) const;

  std::u16string root_;
  std::u16string within_;
  mutable std::u16string rootFinal_;  // empty while unusable
  mutable std::u16string refusal_;    // why the root is unusable, when it exists
  mutable bool refusalRecorded_ = false;
};

// The trees of one piece of work; a path goes to the tree with the deepest
// root that holds it.
class TRukConfinedTrees {
 public:
  TRukConfinedTree& Add(const std::u16string& root, const std::u16string& within = {});
  // Null, with the path recorded, when no tree holds it.
  const TRukConfinedTree* For(const std::u16string& path) const;

 private:
  std::vector<std::unique_ptr<TRukConfinedTree>> trees_;
};
