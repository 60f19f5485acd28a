// Elevated work confined to a folder that users can change: links planted in
// it (made from the Linux side: Wine shows Unix links as reparse points but
// opens what they lead to) never take a deletion, a rename, a write, a read
// or a walk outside, and each one left alone is recorded with its reason.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Ruk/Base/SkippedPaths.h"
#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Win/ConfinedTree.h"
#include "Ruk/Base/Win/PrivateSecurity.h"
#include "Ruk/Base/Win/Search.h"
#include "OsTestFolder.h"
#include "UnixSide.h"
#include "tests/support/AccessList.h"

namespace {

using TPaths = std::set<std::u16string>;

class ConfinedTree : public ::testing::Test {
 protected:
  void SetUp() override {
    rukClearSkippedPaths();
    for (const char16_t* name : {u"outside\\keep.txt", u"outside\\sub\\deep.txt", u"tree\\own.txt",
                                 u"tree\\real\\r.txt", u"home\\profile\\mine.txt"})
      ASSERT_TRUE(TOsTestFolder::WriteFile(folder_.Path + name, "data"));
    Link(u"tree\\dirlink", u"outside");
    Link(u"tree\\filelink", u"outside\\keep.txt");
    Link(u"tree\\inner", u"tree\\real");
    Link(u"tree\\real\\up", u"outside\\sub");
    Link(u"rootlink", u"tree");
    Link(u"home\\elsewhere", u"outside");
    ASSERT_EQ(rukFileGetAttr(Tree() + u"dirlink") & FILE_ATTRIBUTE_REPARSE_POINT,
              uint32_t(FILE_ATTRIBUTE_REPARSE_POINT));
  }
  void Link(const std::u16string& link, const std::u16string& target) {
    ASSERT_TRUE(links_.Add(folder_.Path + link, folder_.Path + target));
  }
  std::u16string Tree() const { return folder_.Path + u"tree\\"; }
  std::u16string Outside() const { return folder_.Path + u"outside\\"; }
  TPaths FilesBelow(const std::u16string& folder) const {
    TPaths found;
    rukEnumFiles(folder, {}, [&](const std::u16string& p) { found.insert(p.substr(folder.size())); }, rfkFiles, true);
    return found;
  }
  void ExpectOutsideUntouched() const {
    EXPECT_EQ(FilesBelow(Outside()), (TPaths{u"keep.txt", u"sub\\deep.txt"}));
    EXPECT_EQ(TOsTestFolder::ReadFile(Outside() + u"keep.txt"), "data");
  }
  // The reasons recorded for `path`.
  static std::vector<std::u16string> ReasonsFor(const std::u16string& path) {
    std::vector<std::u16string> reasons;
    for (const TRukSkippedPath& skipped : rukSkippedPaths())
      if (rukSameText(skipped.Path, path)) reasons.push_back(skipped.Reason);
    return reasons;
  }

  TOsTestFolder folder_{u"confined"};
  TUnixLinks links_;  // removed before the folder
};

// A link is never taken for what it leads to: where the system can open the
// link itself it is a Link, otherwise (Wine) the path resolves elsewhere.
bool IsLinkOrOutside(TRukEntryKind kind) { return kind == TRukEntryKind::Link || kind == TRukEntryKind::Outside; }

TEST_F(ConfinedTree, TellsWhatAPathReallyIs) {
  TRukConfinedTree tree(Tree());
  ASSERT_TRUE(tree.Usable());
  EXPECT_EQ(tree.Inspect(Tree()), TRukEntryKind::Folder);
  EXPECT_EQ(tree.Inspect(Tree() + u"own.txt"), TRukEntryKind::File);
  EXPECT_EQ(tree.Inspect(Tree() + u"REAL\\"), TRukEntryKind::Folder);
  EXPECT_EQ(tree.Inspect(Tree() + u"missing.txt"), TRukEntryKind::Missing);
  for (const char16_t* linked : {u"dirlink", u"filelink", u"inner", u"real\\up"})
    EXPECT_TRUE(IsLinkOrOutside(tree.Inspect(Tree() + linked))) << rukToUtf8(linked);
  // Through a link, or out by "..", or not below the root at all.
  for (const std::u16string& path : {Tree() + u"dirlink\\keep.txt", Tree() + u"inner\\r.txt",
                                     Tree() + u"real\\up\\deep.txt", Tree() + u"..\\outside\\keep.txt",
                                     Tree() + u"real\\..\\..\\outside\\keep.txt", Outside() + u"keep.txt"}) {
    EXPECT_EQ(tree.Inspect(path), TRukEntryKind::Outside) << rukToUtf8(path);
    EXPECT_EQ(ReasonsFor(path).size(), 1u) << rukToUtf8(path);
  }
  EXPECT_FALSE(ReasonsFor(Tree() + u"dirlink\\keep.txt")[0].empty());
}

TEST_F(ConfinedTree, NothingOutsideIsDeletedRenamedOrWritten) {
  TRukConfinedTree tree(Tree());
  for (const char16_t* path : {u"filelink", u"dirlink\\keep.txt", u"inner\\r.txt", u"real\\up\\deep.txt",
                               u"..\\outside\\keep.txt"})
    EXPECT_NE(tree.Delete(Tree() + path), TRukRemoval::Gone) << rukToUtf8(path);
  for (const char16_t* path : {u"dirlink", u"real\\up", u"dirlink\\sub"}) {
    tree.RemoveEmptyFolder(Tree() + path);
    tree.DeleteTree(Tree() + path);
  }
  EXPECT_FALSE(tree.Rename(Tree() + u"dirlink\\keep.txt", Tree() + u"taken.txt"));
  EXPECT_FALSE(tree.Rename(Tree() + u"own.txt", Tree() + u"dirlink\\own.txt"));
  EXPECT_FALSE(tree.NewFile(Tree() + u"dirlink\\planted.txt"));
  EXPECT_FALSE(tree.NewFile(Tree() + u"filelink"));
  EXPECT_FALSE(tree.MakeFolder(Tree() + u"dirlink\\planted\\"));
  EXPECT_FALSE(tree.OpenForRead(Tree() + u"filelink"));
  ExpectOutsideUntouched();
  EXPECT_FALSE(rukFileExists(Tree() + u"taken.txt"));

  // What is really in the tree goes as asked.
  EXPECT_TRUE(tree.Rename(Tree() + u"own.txt", Tree() + u"renamed.txt"));
  TRukHandle written = tree.NewFile(Tree() + u"real\\new.txt");
  ASSERT_TRUE(written);
  written.Reset();
  ASSERT_TRUE(rukFileSetAttr(Tree() + u"renamed.txt", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(tree.Delete(Tree() + u"renamed.txt"), TRukRemoval::Gone);
  EXPECT_EQ(tree.Delete(Tree() + u"missing.txt"), TRukRemoval::Gone);
  EXPECT_TRUE(tree.MakeFolder(Tree() + u"made\\deeper\\"));
  EXPECT_EQ(tree.RemoveEmptyFolder(Tree() + u"made\\deeper\\"), TRukRemoval::Gone);
  EXPECT_FALSE(rukFileExists(Tree() + u"renamed.txt"));
  EXPECT_TRUE(rukFileExists(Tree() + u"real\\new.txt"));

  // The whole tree: the links stay where the system cannot remove a link
  // itself (Wine), and with them the folders holding them.
  tree.DeleteTree(Tree());
  EXPECT_FALSE(rukFileExists(Tree() + u"real\\r.txt"));
  EXPECT_FALSE(rukFileExists(Tree() + u"real\\new.txt"));
  ExpectOutsideUntouched();
}

// The walks: the tree's own entries only, links listed as folders at most,
// never entered; a start folder that is a link gives nothing.
TEST_F(ConfinedTree, WalksAndCopiesStayInTheTree) {
  TRukConfinedTree tree(Tree());
  // The link to a file itself, where the system shows it as a link.
  std::vector<std::u16string> own{Tree() + u"own.txt", Tree() + u"real\\r.txt"};
  if (tree.Inspect(Tree() + u"filelink") == TRukEntryKind::Link) own.insert(own.begin(), Tree() + u"filelink");
  TPaths walked;
  tree.EnumFiles(Tree(), {}, [&](const std::u16string& p) { walked.insert(p); }, rfkFiles, true);
  EXPECT_EQ(walked, TPaths(own.begin(), own.end()));

  TRukStringList searched;
  TRukSearch search(searched);
  search.SetStartFolder(Tree() + u"dirlink");
  search.Start(true);
  EXPECT_TRUE(searched.Empty());
  EXPECT_EQ(ReasonsFor(Tree() + u"dirlink\\").size(), 1u);
  search.SetStartFolder(Tree());
  search.Tree = &tree;
  search.Start(true);
  EXPECT_EQ(searched.ToVector(), own);

  TRukConfinedTree copyTree(folder_.Path + u"copy\\");
  ASSERT_TRUE(copyTree.EnsureRoot());
  EXPECT_TRUE(tree.CopyTree(Tree(), copyTree, copyTree.Root()));
  EXPECT_EQ(FilesBelow(copyTree.Root()), (TPaths{u"own.txt", u"real\\r.txt"}));
  EXPECT_EQ(TOsTestFolder::ReadFile(copyTree.Root() + u"real\\r.txt"), "data");
}

TEST_F(ConfinedTree, ARootThatIsALinkOrLiesElsewhereIsLeftAlone) {
  TRukConfinedTree linked(folder_.Path + u"rootlink");
  EXPECT_FALSE(linked.Usable());
  EXPECT_EQ(linked.Delete(folder_.Path + u"rootlink\\own.txt"), TRukRemoval::Skipped);
  EXPECT_EQ(linked.DeleteTree(linked.Root()), TRukRemoval::Skipped);
  EXPECT_TRUE(rukFileExists(Tree() + u"own.txt"));
  EXPECT_EQ(ReasonsFor(linked.Root()).size(), 1u);  // once, however often it is asked

  // A user's settings folder must stay in the user's own folder: not a link
  // out of it, not created through one.
  const std::u16string home = folder_.Path + u"home\\";
  EXPECT_TRUE(TRukConfinedTree(home + u"profile\\", home).Usable());
  EXPECT_FALSE(TRukConfinedTree(home + u"elsewhere\\", home).Usable());
  EXPECT_FALSE(TRukConfinedTree(Tree(), home).Usable());
  TRukConfinedTree fresh(home + u"new\\deeper\\", home);
  EXPECT_TRUE(fresh.EnsureRoot());
  EXPECT_TRUE(rukDirectoryExists(home + u"new\\deeper\\"));
  TRukConfinedTree throughLink(home + u"elsewhere\\made\\", home);
  EXPECT_FALSE(throughLink.EnsureRoot());
  EXPECT_FALSE(rukDirectoryExists(Outside() + u"made"));
  EXPECT_FALSE(TRukConfinedTree(home + u"elsewhere\\sub\\", home).EnsureRoot());
  ExpectOutsideUntouched();
}

TEST_F(ConfinedTree, TreesGiveEachPathToTheDeepestRootHoldingIt) {
  TRukConfinedTrees trees;
  const TRukConfinedTree& outer = trees.Add(folder_.Path);
  const TRukConfinedTree& inner = trees.Add(Tree());
  EXPECT_EQ(trees.For(Tree() + u"own.txt"), &inner);
  EXPECT_EQ(trees.For(folder_.Path + u"home\\x"), &outer);
  EXPECT_EQ(trees.For(u"C:\\elsewhere\\x"), nullptr);
  EXPECT_EQ(ReasonsFor(u"C:\\elsewhere\\x").size(), 1u);
}

// What is written: a protected list of SYSTEM, Administrators and the user.
// Wine neither keeps nor enforces a list; it turns it into the Unix mode of
// the file, so what it reads back has no entry for everyone else.
TEST(PrivateSecurity, OnlyAdministratorsSystemAndTheUserAreOnTheList) {
  TRukPrivateSecurity security;
  ASSERT_TRUE(security.Valid());
  bool isProtected = false;
  std::set<std::u16string> written = AllowedSids(security.Attributes()->lpSecurityDescriptor, &isProtected);
  EXPECT_TRUE(isProtected);
  ASSERT_EQ(written.size(), 3u);
  EXPECT_TRUE(written.count(u"S-1-5-18"));      // SYSTEM
  EXPECT_TRUE(written.count(u"S-1-5-32-544"));  // Administrators
  for (const std::u16string& sid : written) EXPECT_TRUE(sid == u"S-1-5-18" || sid == u"S-1-5-32-544" ||
                                                        sid.starts_with(u"S-1-5-21-")) << rukToUtf8(sid);

  TOsTestFolder folder{u"private"};
  const std::u16string made = folder.Path + u"made";
  ASSERT_TRUE(CreateDirectoryW(rukW(made), security.Attributes()));
  std::set<std::u16string> readBack = AllowedSidsOf(made);
  EXPECT_FALSE(readBack.empty());
  EXPECT_FALSE(readBack.count(kEveryoneSid));
  EXPECT_FALSE(readBack.count(kUsersSid));
  EXPECT_TRUE(AllowedSidsOf(folder.Path).count(kEveryoneSid));  // as a folder without the list reads

  TRukHandle opened(CreateFileW(rukW(made), READ_CONTROL | WRITE_DAC, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  EXPECT_TRUE(security.ApplyTo(opened.Get()));
}

}  // namespace
