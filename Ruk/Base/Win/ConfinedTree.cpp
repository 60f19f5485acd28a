/*
 * Confines file-system changes to a root folder without following links. The constructor resolves
 * the root once to its final path. It refuses the root when it is a link, is not a folder, or
 * resolves outside the optional enclosing folder; a missing root is neither usable nor refused
 * until EnsureRoot creates it. Every operation goes through Open, which maps a path to its place
 * below the root and opens the entry itself rather than what a link points to. Open accepts the
 * entry only when its final path is exactly the resolved root plus that relative part, so a link
 * anywhere on the way makes it count as outside. The other operations build on Open and Inspect
 * and record every skipped path with its reason, and TRukConfinedTrees picks the deepest tree that
 * holds a path.
 */
#include "Ruk/Base/Win/ConfinedTree.h"

#include <functional>
#include <vector>

#include "Ruk/Base/Paths.h"
#include "Ruk/Base/SkippedPaths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/ResolvedPath.h"

namespace {
// Full sharing, so other programs can keep using an entry that is only being checked.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Opening the reparse point itself keeps links from being followed; backup semantics are needed to
// open folders at all.
constexpr DWORD kAsItself = FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS;
// 256 KiB per read and write.
constexpr size_t kCopyStep = 256 * 1024;

const wchar_t* SystemPath(const std::u16string& longPath) { return rukW(longPath); }

// A drive's root keeps its delimiter: "C:" alone names the current folder there.
std::u16string OpenablePath(const std::u16string& folder) {
  // "C:\" stays as it is, while "C:\Data\" becomes "C:\Data".
  return folder.size() <= 3 ? folder : rukExcludeTrailingPathDelimiter(folder);
}

TRukHandle OpenAsItself(const std::u16string& path, DWORD access, DWORD share = kShareAll) {
  TRukErrorModeScope noCriticalErrorDialogs;
  // Only existing entries are opened, and critical-error dialogs are off while opening.
  return TRukHandle(CreateFileW(SystemPath(rukLongPath(OpenablePath(path))), access, share, nullptr, OPEN_EXISTING,
                                kAsItself, nullptr));
}

// Only these two errors count as missing; any other open error is a refusal or an unopened entry.
bool IsMissingError(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

bool HasReparseAttribute(DWORD attributes) {
  // INVALID_FILE_ATTRIBUTES has every bit set, so it must be ruled out before the reparse bit is
  // tested.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Of the entry itself: with a trailing delimiter Wine reads what a Unix link
// leads to instead.
bool IsLinkByPath(const std::u16string& path) { return HasReparseAttribute(rukFileGetAttr(OpenablePath(path))); }

// The entry goes when the last handle to it closes.
bool MarkForDeletion(HANDLE handle) {
  // Needs a handle opened with DELETE access.
  FILE_DISPOSITION_INFO disposition{TRUE};
  return SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// Delete clears the read-only attribute first, because marking a read-only file for deletion
// fails.
bool ClearReadOnly(HANDLE handle) {
  FILE_BASIC_INFO basic{};
  if (!GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)) return false;
  if (!(basic.FileAttributes & FILE_ATTRIBUTE_READONLY)) return true;
  basic.FileAttributes &= ~FILE_ATTRIBUTE_READONLY;
  // Zero would mean "leave the attributes unchanged", so FILE_ATTRIBUTE_NORMAL is used when
  // read-only was the only attribute.
  if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  basic.CreationTime.QuadPart = basic.LastAccessTime.QuadPart = basic.LastWriteTime.QuadPart =
      basic.ChangeTime.QuadPart = 0;  // unchanged
  return SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic) != 0;
}

bool CopyContent(HANDLE source, HANDLE target) {
  std::vector<char> buffer(kCopyStep);
  for (;;) {
    DWORD read = 0, written = 0;
    if (!ReadFile(source, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) return false;
    // A zero-byte read is the end of the file.
    if (read == 0) break;
    // A short write counts as failure.
    if (!WriteFile(target, buffer.data(), read, &written, nullptr) || written != read) return false;
  }
  FILE_BASIC_INFO basic{};
  if (!GetFileInformationByHandleEx(source, FileBasicInfo, &basic, sizeof basic)) return false;
  // The source's times and attributes are copied onto the target; a zero ChangeTime leaves that
  // one to the system.
  basic.ChangeTime.QuadPart = 0;
  return SetFileInformationByHandle(target, FileBasicInfo, &basic, sizeof basic) != 0;
}

void RecordLink(const std::u16string& path) { rukRecordSkippedPath(path, u"a link: not followed"); }
}  // namespace

// Both paths are stored full and with a trailing delimiter, so prefix tests cannot match "C:\AB\"
// against "C:\A\".
TRukConfinedTree::TRukConfinedTree(const std::u16string& root, const std::u16string& within)
    : root_(rukIncludeTrailingPathDelimiter(rukFullPath(root))),
      within_(rukIncludeTrailingPathDelimiter(rukFullPath(within))) {
  Resolve();
}

// There are three outcomes: usable with rootFinal_ set, refused with refusal_ set, or both empty
// when the root does not exist yet. Every call starts from a clean state and re-arms the one-time
// refusal record.
void TRukConfinedTree::Resolve() const {
  rootFinal_.clear();
  refusal_.clear();
  refusalRecorded_ = false;
  if (root_.empty()) {
    refusal_ = u"no folder given";
    return;
  }
  TRukHandle root = OpenAsItself(root_, FILE_READ_ATTRIBUTES);
  if (!root) {
    // A missing root is not a refusal, so EnsureRoot may still create it.
    if (!IsMissingError(GetLastError())) refusal_ = u"the folder cannot be opened";
    return;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(root.Get(), &info)) {
    refusal_ = u"the folder cannot be read";
    return;
  }
  // Wine opens what a Unix link leads to but shows the link's attribute on the path.
  if (HasReparseAttribute(info.dwFileAttributes) || IsLinkByPath(root_)) {
    refusal_ = u"the folder is a link";
    return;
  }
  if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    refusal_ = u"not a folder";
    return;
  }
  // The root may sit below linked folders; only its own resolved location matters from here on.
  std::u16string resolved = rukIncludeTrailingPathDelimiter(rukFinalPathOf(root.Get()));
  if (resolved.empty()) {
    refusal_ = u"the folder's resolved path cannot be read";
    return;
  }
  if (!within_.empty()) {
    // Both sides are compared in resolved form, so a link in the enclosing folder's path does not
    // cause a false refusal.
    std::u16string outer = rukIncludeTrailingPathDelimiter(rukResolvedPath(within_));
    if (outer.empty() || !rukStartsPathText(outer, resolved)) {
      refusal_ = u"the folder resolves to " + resolved + u", outside " + within_;
      return;
    }
  }
  rootFinal_ = resolved;
}

// True only for a real folder that is not a link, whose final path equals its own full path, and
// that lies inside the enclosing folder. A link anywhere above it makes the final path differ, so
// the test fails.
bool TRukConfinedTree::IsPlainFolder(const std::u16string& folder) const {
  TRukHandle opened = OpenAsItself(folder, FILE_READ_ATTRIBUTES);
  BY_HANDLE_FILE_INFORMATION info;
  if (!opened || !GetFileInformationByHandle(opened.Get(), &info) ||
      !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || HasReparseAttribute(info.dwFileAttributes) ||
      IsLinkByPath(folder))
    return false;
  std::u16string resolved = rukIncludeTrailingPathDelimiter(rukFinalPathOf(opened.Get()));
  if (!rukSamePathText(resolved, rukIncludeTrailingPathDelimiter(rukFullPath(folder)))) return false;
  return within_.empty() ||
         rukStartsPathText(rukIncludeTrailingPathDelimiter(rukResolvedPath(within_)), resolved);
}

// Walks up to the nearest existing ancestor, checks it, then creates the missing folders from the
// outermost down, checking each one as soon as it exists. Finally it resolves the root again.
bool TRukConfinedTree::EnsureRoot() const {
  if (Usable()) return true;
  if (!refusal_.empty()) {
    RecordRefusal();
    return false;
  }
  std::vector<std::u16string> missing;
  std::u16string folder = rukExcludeTrailingPathDelimiter(root_);
  while (rukFileGetAttr(folder) == INVALID_FILE_ATTRIBUTES) {
    missing.push_back(folder);
    std::u16string parent = rukExcludeTrailingPathDelimiter(rukExtractFilePath(folder));
    // The walk stops failing at a drive or share root: a parent that does not get shorter means
    // nothing above exists.
    if (parent.empty() || parent.size() >= folder.size()) return false;
    folder = parent;
  }
  bool made = IsPlainFolder(folder);
  // Runs from the outermost missing folder inward.
  for (auto it = missing.rbegin(); made && it != missing.rend(); ++it)
    made = (CreateDirectoryW(SystemPath(rukLongPath(*it)), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) &&
           IsPlainFolder(*it);
  // On failure, folder still names the existing ancestor the walk stopped at.
  if (!made) {
    refusal_ = u"not created: " + folder + u" is not the folder its path names";
    RecordRefusal();
    return false;
  }
  // The root now exists, so resolving it again turns it usable or refused.
  Resolve();
  if (!refusal_.empty()) RecordRefusal();
  return Usable();
}

bool TRukConfinedTree::Relative(const std::u16string& fullPath, std::u16string& relative) const {
  std::u16string folderForm = rukIncludeTrailingPathDelimiter(fullPath);
  // Tries the root as given, then its resolved form, so a path written either way maps. The cast
  // gives both pointers the same type for the braced list.
  for (const std::u16string* base : {&root_, static_cast<const std::u16string*>(&rootFinal_)}) {
    if (!base->empty() && rukStartsPathText(*base, folderForm)) {
      // Example: root "C:\R\" with "C:\R\a\b" gives "a\b"; the root itself gives "".
      relative = rukExcludeTrailingPathDelimiter(folderForm.substr(base->size()));
      return true;
    }
  }
  return false;
}

// A purely textual test; it does not touch the disk.
bool TRukConfinedTree::Holds(const std::u16string& path) const {
  std::u16string relative;
  return !path.empty() && Relative(rukFullPath(path), relative);
}

// Only the first use after each Resolve writes the refusal to the log.
void TRukConfinedTree::RecordRefusal() const {
  if (!refusalRecorded_) rukRecordSkippedPath(root_, refusal_);
  refusalRecorded_ = true;
}

TRukEntryKind TRukConfinedTree::Skip(const std::u16string& path, const std::u16string& reason) const {
  rukRecordSkippedPath(path, reason);
  return TRukEntryKind::Outside;
}

// The entry's final path must lie below the resolved root and equal the resolved root plus its
// relative path. Example: if "C:\R\a" is a junction to "C:\R\b", then "C:\R\a\f" resolves to
// "C:\R\b\f" and is skipped as reached through a link.
TRukEntryKind TRukConfinedTree::Check(const std::u16string& path, const std::u16string& relative,
                                      HANDLE handle) const {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) return TRukEntryKind::Unopened;
  const std::u16string resolved = rukFinalPathOf(handle);
  if (resolved.empty()) return Skip(path, u"its resolved path cannot be read");
  const std::u16string resolvedForm = rukIncludeTrailingPathDelimiter(resolved);
  if (!rukStartsPathText(rootFinal_, resolvedForm))
    return Skip(path, u"it resolves to " + resolved + u", outside " + root_);
  if (!rukSamePathText(resolvedForm, rukIncludeTrailingPathDelimiter(rootFinal_ + relative)))
    return Skip(path, u"it is reached through a link (it resolves to " + resolved + u")");
  // The entry was opened as itself, so the reparse bit means the entry is a link.
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return TRukEntryKind::Link;
  return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? TRukEntryKind::Folder : TRukEntryKind::File;
}

TRukEntryKind TRukConfinedTree::Open(const std::u16string& path, DWORD access, TRukHandle& handle,
                                     DWORD share) const {
  // Callers always get an empty handle unless an entry is accepted.
  handle.Reset();
  const std::u16string full = rukFullPath(path);
  std::u16string relative;
  // A root that was missing is resolved again, so one created since then becomes usable.
  if (!Usable() && refusal_.empty()) Resolve();
  // Paths outside the root are logged and rejected before any disk access.
  if (full.empty() || !Relative(full, relative)) return Skip(path, u"it does not lie below " + root_);
  if (!Usable()) {
    // If the root itself is still missing, every entry under it is missing too.
    if (refusal_.empty()) return TRukEntryKind::Missing;
    RecordRefusal();
    return TRukEntryKind::Outside;
  }
  handle = OpenAsItself(full, access, share);
  if (!handle) {
    const DWORD error = GetLastError();
    if (IsMissingError(error)) return TRukEntryKind::Missing;
    // The open error stays the last error for the caller to read.
    SetLastError(error);
    return TRukEntryKind::Unopened;
  }
  TRukEntryKind kind = Check(path, relative, handle.Get());
  // Link, Folder and File keep their open handle for the caller.
  if (kind == TRukEntryKind::Outside || kind == TRukEntryKind::Unopened) handle.Reset();
  return kind;
}

TRukEntryKind TRukConfinedTree::Inspect(const std::u16string& path) const {
  TRukHandle handle;
  return Open(path, FILE_READ_ATTRIBUTES, handle);
}

// Removes files and links only; a folder answers Failed. A missing entry counts as gone and an
// outside one as skipped.
TRukRemoval TRukConfinedTree::Delete(const std::u16string& path) const {
  TRukHandle entry;
  switch (Open(path, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, entry)) {
    case TRukEntryKind::Missing:
      return TRukRemoval::Gone;
    case TRukEntryKind::Outside:
      return TRukRemoval::Skipped;
    case TRukEntryKind::Link:
      // The link entry itself is removed; its target is left alone.
      return MarkForDeletion(entry.Get()) ? TRukRemoval::Gone : TRukRemoval::Failed;
    case TRukEntryKind::File:
      return ClearReadOnly(entry.Get()) && MarkForDeletion(entry.Get()) ? TRukRemoval::Gone : TRukRemoval::Failed;
    default:
      return TRukRemoval::Failed;
  }
}

// The system refuses to delete a folder that is not empty, which surfaces here as Failed.
TRukRemoval TRukConfinedTree::RemoveEmptyFolder(const std::u16string& path) const {
  TRukHandle entry;
  switch (Open(path, DELETE | FILE_READ_ATTRIBUTES, entry)) {
    case TRukEntryKind::Missing:
      return TRukRemoval::Gone;
    case TRukEntryKind::Outside:
      return TRukRemoval::Skipped;
    case TRukEntryKind::Folder:
    case TRukEntryKind::Link:
      return MarkForDeletion(entry.Get()) ? TRukRemoval::Gone : TRukRemoval::Failed;
    default:
      return TRukRemoval::Failed;
  }
}

// A link is removed as an entry without its target being entered. A folder is emptied depth-first;
// the first Failed child stops the walk, while Skipped children are left in place.
TRukRemoval TRukConfinedTree::DeleteTree(const std::u16string& path) const {
  TRukHandle folder;
  // Held without delete sharing while it is emptied, so that nobody can put
  // something else under its name meanwhile (without delete access itself,
  // which would keep the folder from being listed).
  switch (Open(path, FILE_READ_ATTRIBUTES, folder, FILE_SHARE_READ | FILE_SHARE_WRITE)) {
    case TRukEntryKind::Missing:
      return TRukRemoval::Gone;
    case TRukEntryKind::Outside:
      return TRukRemoval::Skipped;
    case TRukEntryKind::Link:
      // The handle is released first, because it was opened without delete sharing and would block
      // the delete open.
      folder.Reset();
      return RemoveEmptyFolder(path);
    case TRukEntryKind::Folder:
      break;
    default:
      return TRukRemoval::Failed;
  }
  TRukFindFileInfo info;
  for (bool found = rukFindFirst(path, {}, {}, rfkAll, info); found; found = rukFindNext(info)) {
    // Each child goes through Delete or DeleteTree again, so it is checked on its own before
    // removal.
    TRukRemoval removal = info.IsFolder ? DeleteTree(info.FullName()) : Delete(info.FullName());
    if (removal == TRukRemoval::Failed) return removal;
  }
  rukFindClose(info);
  // Released before the final removal, for the same sharing reason as for a link.
  folder.Reset();
  return RemoveEmptyFolder(path);
}

// Moves a file or folder within this tree without replacing an existing target. The target's
// parent must be a real folder of this tree.
bool TRukConfinedTree::Rename(const std::u16string& from, const std::u16string& to) const {
  TRukHandle source;
  TRukEntryKind kind = Open(from, DELETE | FILE_READ_ATTRIBUTES, source);
  if (kind != TRukEntryKind::File && kind != TRukEntryKind::Folder) {
    // Links, missing entries and outside entries all answer "not found"; an unopened entry keeps
    // the open's own error.
    if (kind != TRukEntryKind::Unopened) SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  if (Inspect(rukExtractFilePath(rukFullPath(to))) != TRukEntryKind::Folder) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  // An NT path, which the system takes from every caller.
  const std::u16string target = u"\\??\\" + rukFullPath(to);
  const size_t bytes = target.size() * sizeof(char16_t);
  // The structure already holds one name character, so this buffer has room to spare; the name
  // needs no terminator because its length is given.
  std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + bytes);
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  // An existing entry at the target makes the rename fail.
  rename->ReplaceIfExists = FALSE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(bytes);
  std::copy(target.begin(), target.end(), reinterpret_cast<char16_t*>(rename->FileName));
  return SetFileInformationByHandle(source.Get(), FileRenameInfo, rename, static_cast<DWORD>(buffer.size())) != 0;
}

bool TRukConfinedTree::MakeFolder(const std::u16string& path, SECURITY_ATTRIBUTES* security) const {
  std::u16string relative;
  // Outside the tree, or with no usable root, the answer is just whether a confined folder already
  // exists there.
  if (!Usable() || !Relative(rukFullPath(path), relative)) return Inspect(path) == TRukEntryKind::Folder;
  std::u16string folder = root_;
  // Each step below the root is checked with Inspect, before and after creating it, so a link or a
  // file at any step stops the walk. Empty parts from doubled delimiters are skipped.
  for (const std::u16string& part : rukSplit(relative, u'\\')) {
    if (part.empty()) continue;
    folder += part;
    TRukEntryKind kind = Inspect(folder);
    if (kind == TRukEntryKind::Missing) {
      if (!CreateDirectoryW(SystemPath(rukLongPath(folder)), security) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
      // Checked again, since another process may have created the entry first.
      kind = Inspect(folder);
    }
    if (kind != TRukEntryKind::Folder) return false;
    folder += u'\\';
  }
  return true;
}

// The parent must be a confined folder, and any entry already at the path is removed first. The
// file is created exclusively, without following a link at that name, and is checked again after
// creation.
TRukHandle TRukConfinedTree::NewFile(const std::u16string& path, SECURITY_ATTRIBUTES* security) const {
  const std::u16string full = rukFullPath(path);
  std::u16string relative;
  if (!Usable() || !Relative(full, relative) || Inspect(rukExtractFilePath(full)) != TRukEntryKind::Folder) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return {};
  }
  // A missing entry answers Gone, so new paths pass; Skipped or Failed stop the creation.
  TRukRemoval old = Delete(full);
  if (old != TRukRemoval::Gone) return {};
  // No sharing: nobody else can open the file until the returned handle is closed.
  TRukHandle created(CreateFileW(SystemPath(rukLongPath(full)), GENERIC_READ | GENERIC_WRITE | DELETE, 0, security,
                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!created) return {};
  // A link put in place of the folder in between would have taken the file elsewhere.
  if (Check(path, relative, created.Get()) != TRukEntryKind::File) {
    // The file is removed when the handle closes on return.
    MarkForDeletion(created.Get());
    SetLastError(ERROR_ACCESS_DENIED);
    return {};
  }
  return created;
}

// Only a plain file yields a handle; kind reports what was found in every case.
TRukHandle TRukConfinedTree::OpenForRead(const std::u16string& path, TRukEntryKind* kind) const {
  TRukHandle file;
  TRukEntryKind found = Open(path, GENERIC_READ, file, FILE_SHARE_READ);
  if (found == TRukEntryKind::Link) RecordLink(path);
  if (kind) *kind = found;
  if (found != TRukEntryKind::File) file.Reset();
  return file;
}

bool TRukConfinedTree::CopyOneFile(const std::u16string& source, const TRukConfinedTree& targetTree,
                                   const std::u16string& target) const {
  TRukEntryKind kind;
  TRukHandle from = OpenForRead(source, &kind);
  // Links and outside entries were logged and are skipped as a success; any other failure to open
  // stops the copy.
  if (!from) return kind == TRukEntryKind::Outside || kind == TRukEntryKind::Link;
  TRukHandle to = targetTree.NewFile(target);
  // CopyContent also copies the source's times and attributes.
  return to && CopyContent(from.Get(), to.Get());
}

// Links and outside entries are skipped as a success. The target folder is made only once the
// first entry is found, so an empty source folder creates nothing at the target.
bool TRukConfinedTree::CopyTree(const std::u16string& source, const TRukConfinedTree& targetTree,
                                const std::u16string& target) const {
  switch (Inspect(source)) {
    case TRukEntryKind::Folder:
      break;
    case TRukEntryKind::Link:
      RecordLink(source);
      return true;
    case TRukEntryKind::Outside:
      return true;
    default:
      return false;
  }
  const std::u16string from = rukIncludeTrailingPathDelimiter(source), to = rukIncludeTrailingPathDelimiter(target);
  bool targetMade = false;
  TRukFindFileInfo info;
  for (bool found = rukFindFirst(from, {}, {}, rfkAll, info); found; found = rukFindNext(info)) {
    // The assignment inside the test records that the target folder was made, so MakeFolder runs
    // once.
    if (!targetMade && !(targetMade = targetTree.MakeFolder(to))) return false;
    bool copied = info.IsFolder ? CopyTree(from + info.Name, targetTree, to + info.Name)
                                : CopyOneFile(from + info.Name, targetTree, to + info.Name);
    if (!copied) return false;
  }
  return true;
}

void TRukConfinedTree::EnumFiles(const std::u16string& folder, const std::u16string& extensions,
                                 const TRukPathReceiver& receiver, uint32_t kinds, bool recursive) const {
  // Entered only when it is a folder really below the root.
  auto enterable = [this](const std::u16string& candidate) {
    // A link is logged and not entered.
    TRukEntryKind kind = Inspect(candidate);
    if (kind == TRukEntryKind::Link) RecordLink(candidate);
    return kind == TRukEntryKind::Folder;
  };
  // Subfolders are listed and descended into before the current folder's own matches are reported.
  std::function<void(const std::u16string&)> list = [&](const std::u16string& current) {
    TRukFindFileInfo info;
    if (recursive)
      for (bool found = rukFindFirst(current, {}, {}, rfkFolders, info); found; found = rukFindNext(info))
        if (enterable(info.FullName())) list(info.FullName());
    // Only entries that Inspect answers as outside are held back; links are still passed on to the
    // receiver.
    for (bool found = rukFindFirst(current, extensions, {}, kinds, info); found; found = rukFindNext(info))
      if (Inspect(info.FullName()) != TRukEntryKind::Outside) receiver(info.FullName());
  };
  // The starting folder gets the same check as every folder below it.
  if (enterable(folder)) list(folder);
}

TRukConfinedTree& TRukConfinedTrees::Add(const std::u16string& root, const std::u16string& within) {
  // Trees are held by pointer, so the returned references stay valid as more trees are added.
  trees_.push_back(std::make_unique<TRukConfinedTree>(root, within));
  return *trees_.back();
}

// The longest root holding the path wins, and on a tie the tree added first is kept. Example: with
// roots "C:\A\" and "C:\A\B\", the path "C:\A\B\f" goes to the second.
const TRukConfinedTree* TRukConfinedTrees::For(const std::u16string& path) const {
  const TRukConfinedTree* deepest = nullptr;
  for (const auto& tree : trees_)
    if (tree->Holds(path) && (!deepest || tree->Root().size() > deepest->Root().size())) deepest = tree.get();
  // A path no tree holds is logged and answers null.
  if (!deepest) rukRecordSkippedPath(path, u"it lies outside every folder this work may change");
  return deepest;
}
