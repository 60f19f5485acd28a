/*
 * Builds and walks item-identifier lists: chains of items, each starting with its byte size, ended
 * by a zero-size item. TPIDLHelper sizes, allocates, copies, joins and trims these lists with the
 * COM task allocator and turns items into names. TRukShellFolder is one node of the namespace: it
 * keeps its absolute list, its list relative to its parent and the IShellFolder bound for it, and
 * asks its parent's folder, or the process-wide desktop for the root, for its names, attributes
 * and order.
 */
#include "Ruk/Base/Win/ShellFolder.h"

#include <shellapi.h>
#include <shobjidl.h>

#include <cstring>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Strings.h"

namespace {

// The next item starts cb bytes on; cb counts the size field itself, so a zero cb marks the end.
const ITEMIDLIST* NextItem(const ITEMIDLIST* item) {
  return reinterpret_cast<const ITEMIDLIST*>(reinterpret_cast<const BYTE*>(item) + item->mkid.cb);
}

void RaiseIfFailed(HRESULT result) {
  if (FAILED(result)) throw ERukOSError(static_cast<uint32_t>(result));
}

std::u16string FromAnsi(const char* text) {
  // With -1 the length counts the terminator: "abc" gives 4, the text is filled with 4 and cut to
  // 3; 0 (failure) or 1 (empty text) gives empty.
  int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (length <= 1) return {};
  std::u16string result(static_cast<size_t>(length), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, rukW(result), length);
  result.resize(static_cast<size_t>(length - 1));
  return result;
}

// Some shell folders number their items "?1?Name"-style; the marks go.
std::u16string WithoutNumberMarks(std::u16string name) {
  // Only a name that starts with '?' and a digit is changed, and then every '?' in it goes:
  // "?1?Name" becomes "1Name".
  if (name.size() > 1 && name[0] == u'?' && name[1] >= u'0' && name[1] <= u'9')
    std::erase(name, u'?');
  return name;
}

// Attributes() asks for all of these flags at once and maps the answer back through this table.
constexpr struct {
  TRukShellAttribute Attribute;
  SFGAOF Flag;
} kAttributeFlags[] = {
    {TRukShellAttribute::Storage, SFGAO_STORAGE},
    {TRukShellAttribute::Link, SFGAO_LINK},
    {TRukShellAttribute::ReadOnly, SFGAO_READONLY},
    {TRukShellAttribute::Stream, SFGAO_STREAM},
    {TRukShellAttribute::StorageAncestor, SFGAO_STORAGEANCESTOR},
    {TRukShellAttribute::FileSystemAncestor, SFGAO_FILESYSANCESTOR},
    {TRukShellAttribute::Folder, SFGAO_FOLDER},
    {TRukShellAttribute::FileSystem, SFGAO_FILESYSTEM},
};

}  // namespace

TRukPIDL TPIDLHelper::GetDesktopPIDL() {
  TRukPIDL list;
  RaiseIfFailed(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, list.Receive()));
  return list;
}

size_t TPIDLHelper::GetPIDLSize(PCIDLIST_ABSOLUTE list) {
  if (!list) return 0;
  size_t size = 0;
  // Each item's cb is added until the terminator, which adds 2 bytes: items of 20 and 14 bytes
  // give 36.
  for (const ITEMIDLIST* item = list; item->mkid.cb; item = NextItem(item)) size += item->mkid.cb;
  return size + sizeof(USHORT);
}

TRukPIDL TPIDLHelper::AllocPIDL(size_t size) {
  TRukComPtr<IMalloc> allocator;
  RaiseIfFailed(SHGetMalloc(allocator.Receive()));
  auto* memory = static_cast<ITEMIDLIST*>(allocator->Alloc(size));
  if (!memory) throw ERukOSError(ERROR_NOT_ENOUGH_MEMORY);
  // The zeroing leaves a terminator at the end of any buffer, which ConcatPIDLs relies on when it
  // copies no second list.
  std::memset(memory, 0, size);
  return TRukPIDL(memory);
}

TRukPIDL TPIDLHelper::CopyPIDL(PCIDLIST_ABSOLUTE list) {
  size_t size = GetPIDLSize(list);
  // Only a null list gives 0; an empty list, just its terminator, is still copied as 2 bytes.
  if (size == 0) return {};
  TRukPIDL copy = AllocPIDL(size);
  std::memcpy(copy.Get(), list, size);
  return copy;
}

TRukPIDL TPIDLHelper::ConcatPIDLs(PCIDLIST_ABSOLUTE first, PCIDLIST_ABSOLUTE second) {
  // First 36 bytes (two items plus terminator) and second 16 give 34 + 16 = 50 bytes; with no
  // second list only 2 zero bytes follow.
  size_t firstSize = first ? GetPIDLSize(first) - sizeof(USHORT) : 0;
  size_t secondSize = second ? GetPIDLSize(second) : sizeof(USHORT);
  TRukPIDL result = AllocPIDL(firstSize + secondSize);
  auto* bytes = reinterpret_cast<BYTE*>(result.Get());
  if (first) std::memcpy(bytes, first, firstSize);
  if (second) std::memcpy(bytes + firstSize, second, secondSize);
  return result;
}

bool TPIDLHelper::StripLastID(PIDLIST_ABSOLUTE list) {
  if (!list || !list->mkid.cb) return false;
  ITEMIDLIST* last = list;
  for (ITEMIDLIST* item = list; item->mkid.cb; item = const_cast<ITEMIDLIST*>(NextItem(item))) last = item;
  // The last item's size field becomes the terminator and the memory keeps its size; a one-item
  // list becomes the desktop's empty list.
  last->mkid.cb = 0;
  return true;
}

void TPIDLHelper::FreePIDL(PIDLIST_ABSOLUTE list) { CoTaskMemFree(list); }

void TPIDLHelper::FreePIDLList(std::vector<PIDLIST_ABSOLUTE>& lists) {
  for (PIDLIST_ABSOLUTE list : lists) FreePIDL(list);
  lists.clear();
}

TRukPIDL TPIDLHelper::ParseDisplayName(HWND window, const std::u16string& path) {
  TRukComPtr<IShellFolder> desktop;
  TRukPIDL list;
  if (FAILED(SHGetDesktopFolder(desktop.Receive()))) return list;
  std::u16string name = path;  // the parser takes a writable text
  ULONG eaten = 0;
  // Reset makes a failure return an empty list, whatever the call left in the output.
  if (FAILED(desktop->ParseDisplayName(window, nullptr, rukW(name), &eaten, list.Receive(), nullptr))) list.Reset();
  return list;
}

std::u16string TPIDLHelper::GetDisplayName(IShellFolder* folder, PCUITEMID_CHILD item, SHGDNF flags) {
  STRRET name{};
  if (!folder || FAILED(folder->GetDisplayNameOf(item, flags, &name))) return {};
  std::u16string result;
  switch (name.uType) {
    case STRRET_WSTR: {
      TRukCoTaskMem<wchar_t> text(name.pOleStr);
      result = rukFromW(text.Get());
      break;
    }
    // The ANSI text lies inside the item itself, uOffset bytes from its start; any other kind
    // leaves the name empty.
    case STRRET_OFFSET: result = FromAnsi(reinterpret_cast<const char*>(item) + name.uOffset); break;
    case STRRET_CSTR: result = FromAnsi(name.cStr); break;
  }
  return WithoutNumberMarks(std::move(result));
}

bool TPIDLHelper::IsFolder(IShellFolder* folder, PCUITEMID_CHILD item) {
  // The attributes are in and out: the call is asked only for SFGAO_FOLDER and its answer replaces
  // them.
  SFGAOF attributes = SFGAO_FOLDER;
  return folder && SUCCEEDED(folder->GetAttributesOf(1, &item, &attributes)) && (attributes & SFGAO_FOLDER);
}

TRukShellFolder::TRukShellFolder() {
  RaiseIfFailed(SHGetDesktopFolder(folder_.Receive()));
  absolute_ = TPIDLHelper::GetDesktopPIDL();
  // The desktop's list is empty, so its relative list is a copy of that empty list, and it has no
  // parent.
  relative_ = TPIDLHelper::CopyPIDL(absolute_.Get());
}

// The relative list is copied because EnumChildren frees its own item once this constructor
// returns.
TRukShellFolder::TRukShellFolder(const TRukShellFolder& parent, PCUITEMID_CHILD relative)
    : absolute_(TPIDLHelper::ConcatPIDLs(parent.AbsoluteIDList(), relative)),
      parent_(&parent),
      relative_(TPIDLHelper::CopyPIDL(relative)) {
  BindOwnFolder();
}

void TRukShellFolder::BindOwnFolder() {
  // Three ways from the parent's folder are tried in turn and the first success wins; when all
  // fail or the parent has none, the absolute list is bound from the desktop, and a failure there
  // leaves the folder empty.
  if (IShellFolder* parentFolder = parent_->ShellFolder()) {
    PCUITEMID_CHILD item = relative_.Get();
    if (SUCCEEDED(parentFolder->BindToObject(item, nullptr, IID_IShellFolder, folder_.ReceiveVoid()))) return;
    if (SUCCEEDED(parentFolder->GetUIObjectOf(nullptr, 1, &item, IID_IShellFolder, nullptr, folder_.ReceiveVoid())))
      return;
    if (SUCCEEDED(parentFolder->CreateViewObject(nullptr, IID_IShellFolder, folder_.ReceiveVoid()))) return;
  }
  if (FAILED(Desktop().ShellFolder()->BindToObject(absolute_.Get(), nullptr, IID_IShellFolder,
                                                   folder_.ReceiveVoid())))
    folder_.Reset();
}

TRukShellFolder& TRukShellFolder::Desktop() {
  // Made once even with several threads; when the constructor raises, the next call tries again.
  static const std::unique_ptr<TRukShellFolder> desktop(new TRukShellFolder());
  return *desktop;
}

int TRukShellFolder::Compare(const TRukShellFolder& a, const TRukShellFolder& b) {
  const TRukShellFolder* parent = a.parent_ ? a.parent_ : &Desktop();
  HRESULT result = parent->ShellFolder()->CompareIDs(0, a.relative_.Get(), b.relative_.Get());
  // CompareIDs puts the order in the low 16 bits of the result, read as a signed short: 0xFFFF
  // gives -1. A failure reads as equal.
  return FAILED(result) ? 0 : static_cast<short>(HRESULT_CODE(result));
}

std::u16string TRukShellFolder::DisplayName() const {
  // The root has no parent, so it asks its own folder about its empty absolute list.
  if (!parent_) return TPIDLHelper::GetDisplayName(folder_.Get(), absolute_.Get(), SHGDN_INFOLDER);
  return TPIDLHelper::GetDisplayName(parent_->ShellFolder(), relative_.Get(), SHGDN_INFOLDER);
}

std::u16string TRukShellFolder::ParsingName() const {
  return TPIDLHelper::GetDisplayName(Desktop().ShellFolder(), absolute_.Get(), SHGDN_FORPARSING);
}

int TRukShellFolder::SmallIconIndex() const {
  SHFILEINFOW info{};
  if (!SHGetFileInfoW(reinterpret_cast<LPCWSTR>(absolute_.Get()), 0, &info, sizeof(info),
                      SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
    return -1;
  return info.iIcon;
}

TRukShellAttributes TRukShellFolder::Attributes() const {
  SFGAOF flags = 0;
  for (const auto& entry : kAttributeFlags) flags |= entry.Flag;
  IShellFolder* folder = parent_ ? parent_->ShellFolder() : Desktop().ShellFolder();
  PCUITEMID_CHILD item = parent_ ? relative_.Get() : absolute_.Get();
  // On failure no attribute is set, the same as an item that has none; Has runs this query anew
  // each time.
  if (!folder || FAILED(folder->GetAttributesOf(1, &item, &flags))) return 0;
  TRukShellAttributes attributes = 0;
  for (const auto& entry : kAttributeFlags)
    if (flags & entry.Flag) attributes |= rukShellAttributeBit(entry.Attribute);
  return attributes;
}

std::u16string TRukShellFolder::Path() const {
  return Has(TRukShellAttribute::FileSystem) ? ParsingName() : std::u16string();
}

const std::vector<std::u16string>& TRukShellFolder::LibraryFolders() const {
  // The result is cached on the first call even when empty, so a failure is not retried.
  if (libraryFolders_) return *libraryFolders_;
  libraryFolders_ = std::make_unique<std::vector<std::u16string>>();
  TRukShellAttributes attributes = Attributes();
  if (!(attributes & rukShellAttributeBit(TRukShellAttribute::FileSystemAncestor)) ||
      (attributes & rukShellAttributeBit(TRukShellAttribute::FileSystem)))
    return *libraryFolders_;
  TRukComPtr<IShellItem> item;
  TRukComPtr<IShellLibrary> library;
  TRukComPtr<IShellItemArray> folders;
  if (FAILED(SHCreateItemFromIDList(absolute_.Get(), IID_IShellItem, item.ReceiveVoid())) ||
      FAILED(SHLoadLibraryFromItem(item.Get(), STGM_READ, IID_IShellLibrary, library.ReceiveVoid())) ||
      FAILED(library->GetFolders(LFF_FORCEFILESYSTEM, IID_IShellItemArray, folders.ReceiveVoid())))
    return *libraryFolders_;
  DWORD count = 0;
  // A failed count leaves 0; an item without a file-system path is skipped.
  folders->GetCount(&count);
  for (DWORD index = 0; index < count; ++index) {
    TRukComPtr<IShellItem> folder;
    TRukCoTaskMem<wchar_t> path;
    if (SUCCEEDED(folders->GetItemAt(index, folder.Receive())) &&
        SUCCEEDED(folder->GetDisplayName(SIGDN_FILESYSPATH, path.Receive())))
      libraryFolders_->push_back(rukFromW(path.Get()));
  }
  return *libraryFolders_;
}

std::vector<std::unique_ptr<TRukShellFolder>> TRukShellFolder::EnumChildren(HWND owner, SHCONTF flags) const {
  std::vector<std::unique_ptr<TRukShellFolder>> children;
  TRukComPtr<IEnumIDList> items;
  // S_FALSE means no children and gives an empty result like any error.
  if (!folder_ || folder_->EnumObjects(owner, flags, items.Receive()) != S_OK || !items) return children;
  for (;;) {
    TRukPIDL item;
    ULONG fetched = 0;
    if (items->Next(1, reinterpret_cast<PITEMID_CHILD*>(item.Receive()), &fetched) != S_OK || fetched == 0) break;
    // Each child copies what it needs from item, which is freed at the end of this pass; the
    // children point to this node, which must outlive them.
    children.push_back(std::make_unique<TRukShellFolder>(*this, item.Get()));
  }
  return children;
}
