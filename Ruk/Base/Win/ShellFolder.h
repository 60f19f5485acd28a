#pragma once
// The shell namespace: item-identifier lists (the shell's binary paths) and
// one node of the namespace tree, as the folder browser reads them.
#include <windows.h>
#include <shlobj.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Ruk/Base/Win/Handles.h"

// An item-identifier list owned through the shell's (the COM task) allocator.
using TRukPIDL = TRukCoTaskMem<ITEMIDLIST>;

class TPIDLHelper {
 public:
  // Raises ERukOSError when the shell cannot give it.
  static TRukPIDL GetDesktopPIDL();
  // Sum of the item sizes plus the terminator; 0 for no list.
  static size_t GetPIDLSize(PCIDLIST_ABSOLUTE list);
  // Zero-filled; raises when the shell's allocator is not available.
  static TRukPIDL AllocPIDL(size_t size);
  static TRukPIDL CopyPIDL(PCIDLIST_ABSOLUTE list);
  // `first` without its terminator, followed by `second`.
  static TRukPIDL ConcatPIDLs(PCIDLIST_ABSOLUTE first, PCIDLIST_ABSOLUTE second);
  // Ends the list before its last item, making it the parent's list. False
  // for an empty list.
  static bool StripLastID(PIDLIST_ABSOLUTE list);
  static void FreePIDL(PIDLIST_ABSOLUTE list);
  static void FreePIDLList(std::vector<PIDLIST_ABSOLUTE>& lists);
  // The absolute list of a path, or an empty one.
  static TRukPIDL ParseDisplayName(HWND window, const std::u16string& path);
  static std::u16string GetDisplayName(IShellFolder* folder, PCUITEMID_CHILD item, SHGDNF flags);
  static bool IsFolder(IShellFolder* folder, PCUITEMID_CHILD item);
};

// Attributes of a namespace item, in the order the browser tests them.
enum class TRukShellAttribute : uint8_t {
  Storage,
  Link,
  ReadOnly,
  Stream,
  StorageAncestor,
  FileSystemAncestor,
  Folder,
  FileSystem
};
using TRukShellAttributes = uint8_t;  // one bit per TRukShellAttribute
constexpr TRukShellAttributes rukShellAttributeBit(TRukShellAttribute a) { return uint8_t(1u << uint8_t(a)); }

class TRukShellFolder {
 public:
  // A child of `parent`, which must outlive it (the tree's nodes own
  // their children).
  TRukShellFolder(const TRukShellFolder& parent, PCUITEMID_CHILD relative);
  TRukShellFolder(const TRukShellFolder&) = delete;
  TRukShellFolder& operator=(const TRukShellFolder&) = delete;

  // The root of the namespace, shared process-wide, made on first use;
  // raises ERukOSError when the shell cannot give the desktop.
  static TRukShellFolder& Desktop();

  PCIDLIST_ABSOLUTE AbsoluteIDList() const { return absolute_.Get(); }
  PCUITEMID_CHILD RelativeIDList() const { return relative_.Get(); }
  const TRukShellFolder* Parent() const { return parent_; }
  // The item's own folder interface; empty when it cannot be bound.
  IShellFolder* ShellFolder() const { return folder_.Get(); }

  // The parent's order of two children of the same parent: < 0, 0, > 0.
  static int Compare(const TRukShellFolder& a, const TRukShellFolder& b);
  std::u16string DisplayName() const;
  std::u16string ParsingName() const;
  int SmallIconIndex() const;
  TRukShellAttributes Attributes() const;
  bool Has(TRukShellAttribute attribute) const { return Attributes() & rukShellAttributeBit(attribute); }
  // The file-system path (the parsing name) of a file-system item, else empty.
  std::u16string Path() const;
  // For an item that holds file-system folders without being one (a shell
  // library): the file-system folders it shows; empty otherwise.
  const std::vector<std::u16string>& LibraryFolders() const;

  // Children of this item as the shell lists them (SHCONTF flags).
  std::vector<std::unique_ptr<TRukShellFolder>> EnumChildren(HWND owner, SHCONTF flags) const;

 private:
  TRukShellFolder();  // the desktop
  void BindOwnFolder();

  TRukPIDL absolute_;
  mutable std::unique_ptr<std::vector<std::u16string>> libraryFolders_;
  const TRukShellFolder* parent_ = nullptr;
  TRukPIDL relative_;
  TRukComPtr<IShellFolder> folder_;
};
