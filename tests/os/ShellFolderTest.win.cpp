/*
 * Checks the item-ID-list helpers on a hand-built list and the shell namespace nodes built from
 * the desktop down to a test folder. Each test opens COM through TRukCoInitializeScope before
 * touching the shell. The namespace test walks the parsed absolute list one item at a time, making
 * each node the parent of the next, then checks the last node's path, attributes, names and
 * children.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/ShellFolder.h"
#include "OsTestFolder.h"

namespace {

// A hand-made list of two items with 3 and 5 bytes of payload.
std::vector<BYTE> TwoItemList() {
  // Each item starts with a two-byte little-endian size that counts those two bytes, 5 = 2 + 3 and
  // 7 = 2 + 5; two zero bytes end the list, 14 bytes in all.
  return {5, 0, 'a', 'b', 'c', 7, 0, '1', '2', '3', '4', '5', 0, 0};
}

TEST(PIDLHelper, SizesCopiesConcatenationAndStripping) {
  TRukCoInitializeScope com;
  std::vector<BYTE> bytes = TwoItemList();
  auto* list = reinterpret_cast<PIDLIST_ABSOLUTE>(bytes.data());
  // The size includes the two-byte terminator; a null list counts 0.
  EXPECT_EQ(TPIDLHelper::GetPIDLSize(list), 14u);
  EXPECT_EQ(TPIDLHelper::GetPIDLSize(nullptr), 0u);

  TRukPIDL copy = TPIDLHelper::CopyPIDL(list);
  ASSERT_TRUE(copy);
  EXPECT_EQ(std::memcmp(copy.Get(), bytes.data(), bytes.size()), 0);

  TRukPIDL both = TPIDLHelper::ConcatPIDLs(list, list);
  // The first list's terminator is dropped: 12 + 12 + 2 = 26, so the second copy starts at byte
  // 12.
  EXPECT_EQ(TPIDLHelper::GetPIDLSize(both.Get()), 26u);
  EXPECT_EQ(std::memcmp(reinterpret_cast<BYTE*>(both.Get()) + 12, bytes.data(), bytes.size()), 0);

  // Stripping drops the 7-byte last item, leaving 7, then the 5-byte one, leaving 2; an empty list
  // has nothing to strip.
  ASSERT_TRUE(TPIDLHelper::StripLastID(copy.Get()));
  EXPECT_EQ(TPIDLHelper::GetPIDLSize(copy.Get()), 7u);
  ASSERT_TRUE(TPIDLHelper::StripLastID(copy.Get()));
  EXPECT_EQ(TPIDLHelper::GetPIDLSize(copy.Get()), 2u);
  EXPECT_FALSE(TPIDLHelper::StripLastID(copy.Get()));

  // The allocated memory reads as an empty list of 2 bytes, so its first bytes are zero.
  TRukPIDL zeroed = TPIDLHelper::AllocPIDL(8);
  EXPECT_EQ(TPIDLHelper::GetPIDLSize(zeroed.Get()), 2u);
}

TEST(ShellFolder, PathsRoundTripThroughTheNamespace) {
  TRukCoInitializeScope com;
  TOsTestFolder folder(u"namespace");
  ASSERT_TRUE(rukForceDirectories(folder.Path + u"Child 2"));
  ASSERT_TRUE(rukForceDirectories(folder.Path + u"Child 10"));
  ASSERT_TRUE(TOsTestFolder::WriteFile(folder.Path + u"file.txt"));

  TRukShellFolder& desktop = TRukShellFolder::Desktop();
  // Desktop returns the same root node each time, with no parent and an empty absolute list.
  EXPECT_EQ(&desktop, &TRukShellFolder::Desktop());
  EXPECT_EQ(desktop.Parent(), nullptr);
  EXPECT_EQ(TPIDLHelper::GetPIDLSize(desktop.AbsoluteIDList()), 2u);

  // With no parent folder the full path is parsed from the desktop; a path that does not exist
  // yields an empty list.
  TRukPIDL absolute = TPIDLHelper::ParseDisplayName(nullptr, folder.Path);
  ASSERT_TRUE(absolute);
  EXPECT_FALSE(TPIDLHelper::ParseDisplayName(nullptr, folder.Path + u"missing\\"));

  // Build the node chain from the desktop down, item by item, as the browser does.
  std::vector<std::unique_ptr<TRukShellFolder>> chain;
  const TRukShellFolder* parent = &desktop;
  // Each step moves on by the item's own size until the zero size of the terminator.
  for (const ITEMIDLIST* item = absolute.Get(); item->mkid.cb;
       item = reinterpret_cast<const ITEMIDLIST*>(reinterpret_cast<const BYTE*>(item) + item->mkid.cb)) {
    std::vector<BYTE> one(reinterpret_cast<const BYTE*>(item), reinterpret_cast<const BYTE*>(item) + item->mkid.cb);
    // Two zero bytes turn the single copied item into a complete one-item list.
    one.push_back(0);
    one.push_back(0);
    chain.push_back(std::make_unique<TRukShellFolder>(*parent, reinterpret_cast<PCUITEMID_CHILD>(one.data())));
    parent = chain.back().get();
  }
  ASSERT_FALSE(chain.empty());
  const TRukShellFolder& node = *chain.back();
  // Compared with the delimiter added, since folder.Path always ends with one.
  EXPECT_TRUE(rukSameText(rukIncludeTrailingPathDelimiter(node.Path()), folder.Path)) << rukToUtf8(node.Path());
  EXPECT_TRUE(node.Has(TRukShellAttribute::FileSystem));
  EXPECT_TRUE(node.Has(TRukShellAttribute::Folder));
  EXPECT_TRUE(node.ShellFolder());
  EXPECT_EQ(node.DisplayName(), rukExtractLastPathPart(folder.Path));
  EXPECT_TRUE(node.LibraryFolders().empty());
  EXPECT_GE(node.SmallIconIndex(), 0);

  auto children = node.EnumChildren(nullptr, SHCONTF_FOLDERS);
  // Folders only: the two child folders, not file.txt.
  ASSERT_EQ(children.size(), 2u);
  std::vector<std::u16string> names;
  for (const auto& child : children) {
    names.push_back(child->DisplayName());
    EXPECT_EQ(child->Parent(), &node);
    EXPECT_TRUE(TPIDLHelper::IsFolder(node.ShellFolder(), child->RelativeIDList()));
  }
  std::sort(names.begin(), names.end());
  // Plain string order puts "Child 10" before "Child 2".
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Child 10", u"Child 2"}));
  // Compare gives 0 for a node with itself and nonzero for two different folders.
  EXPECT_NE(TRukShellFolder::Compare(*children[0], *children[1]), 0);
  EXPECT_EQ(TRukShellFolder::Compare(*children[0], *children[0]), 0);

  auto all = node.EnumChildren(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
  ASSERT_EQ(all.size(), 3u);
  for (const auto& child : all)
    if (child->DisplayName() == u"file.txt") EXPECT_FALSE(child->Has(TRukShellAttribute::Folder));
}

}  // namespace
