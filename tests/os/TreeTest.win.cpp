// Folder trees: enumeration filters, recursive delete and copy, the search's
// order, and links inside a tree that must never be followed.
#include <gtest/gtest.h>

#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Search.h"
#include "OsTestFolder.h"
#include "UnixSide.h"

namespace {

using TPaths = std::vector<std::u16string>;

// Builds a root folder holding plain, hidden and system files plus nested folders whose names
// differ in case and digits, for tests of search order and filtering.
class Tree : public ::testing::Test {
 protected:
  void SetUp() override {
    // Paths with subfolders rely on WriteFile creating the folders on the way.
    for (const char16_t* name : {u"a.txt", u"b.exe", u"hidden.txt", u"system.txt", u"sub2\\x.txt",
                                 u"sub10\\y.exe", u"Sub1\\z.txt", u"Sub1\\deep\\w.txt"})
      ASSERT_TRUE(TOsTestFolder::WriteFile(Root() + name, "data"));
    ASSERT_TRUE(rukFileSetAttr(Root() + u"hidden.txt", FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(rukFileSetAttr(Root() + u"system.txt", FILE_ATTRIBUTE_SYSTEM));
  }
  // The system attribute is cleared here because delete leaves such files, and the scratch folder
  // could not be removed otherwise.
  void TearDown() override { rukFileSetAttr(Root() + u"system.txt", 0); }

  // Ends with a delimiter, so names append directly and Relative can cut it off.
  std::u16string Root() const { return folder_.Path + u"root\\"; }
  // Paths below the root, in the order received.
  TPaths Relative(const TPaths& paths) const {
    TPaths result;
    for (const auto& path : paths)
      result.push_back(path.substr(0, Root().size()) == Root() ? path.substr(Root().size()) : u"?" + path);
    return result;
  }
  // Sorts by code unit, so upper case comes first: "Sub1" sorts before "a.txt".
  static TPaths Sorted(TPaths paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  TOsTestFolder folder_{u"tree"};
};

TEST_F(Tree, FindPassesOverSystemEntriesAndFiltersKindsAndExtensions) {
  TRukFindFileInfo info;
  TPaths all, folders, exes;
  // system.txt is missing from the expected names, so the find passes over entries with the system
  // attribute, while hidden ones are kept.
  for (bool f = rukFindFirst(Root(), {}, {}, rfkAll, info); f; f = rukFindNext(info)) all.push_back(info.Name);
  // Once rukFindNext returns false the handle has been released and cleared.
  EXPECT_FALSE(info.Handle);
  for (bool f = rukFindFirst(Root(), {}, {}, rfkFolders, info); f; f = rukFindNext(info)) folders.push_back(info.Name);
  // The upper-case mask still matches b.exe, and folders come through regardless of the extension
  // list.
  for (bool f = rukFindFirst(Root(), u"*.EXE;", {}, rfkAll, info); f; f = rukFindNext(info)) exes.push_back(info.Name);
  EXPECT_EQ(Sorted(all), (TPaths{u"Sub1", u"a.txt", u"b.exe", u"hidden.txt", u"sub10", u"sub2"}));
  EXPECT_EQ(Sorted(folders), (TPaths{u"Sub1", u"sub10", u"sub2"}));
  // The extension list applies to files only.
  EXPECT_EQ(Sorted(exes), (TPaths{u"Sub1", u"b.exe", u"sub10", u"sub2"}));

  TPaths masked;
  // The name mask "s*" also matches Sub1 regardless of case, and system.txt, which would match, is
  // still passed over.
  for (bool f = rukFindFirst(Root(), {}, u"s*", rfkAll, info); f; f = rukFindNext(info)) masked.push_back(info.Name);
  EXPECT_EQ(Sorted(masked), (TPaths{u"Sub1", u"sub10", u"sub2"}));
  EXPECT_FALSE(rukFindFirst(Root() + u"missing", {}, {}, rfkAll, info));
}

TEST_F(Tree, EnumFilesListsSubfoldersFirst) {
  TPaths files;
  // With the default kind and no recursion, only the root's own files are listed, again without
  // system.txt.
  rukEnumFiles(Root(), {}, [&](const std::u16string& p) { files.push_back(p); });
  EXPECT_EQ(Sorted(Relative(files)), (TPaths{u"a.txt", u"b.exe", u"hidden.txt"}));

  TRukStringList exes;
  // Recursive into a string list: sub10\y.exe comes before the root's b.exe, since subfolders are
  // handled before the folder's own files.
  rukEnumFiles(Root(), u"*.exe;", exes, rfkFiles, true);
  ASSERT_EQ(exes.Count(), 2u);
  EXPECT_EQ(exes[0], Root() + u"sub10\\y.exe");
  EXPECT_EQ(exes[1], Root() + u"b.exe");

  files.clear();
  rukEnumFiles(Root(), {}, [&](const std::u16string& p) { files.push_back(p); }, rfkFolders, true);
  // Recursive folder enumeration includes the nested Sub1\deep.
  EXPECT_EQ(Sorted(Relative(files)), (TPaths{u"Sub1", u"Sub1\\deep", u"sub10", u"sub2"}));
  EXPECT_EQ(Relative(files).back().substr(0, 3), u"sub");  // the root's own entries come last
}

TEST_F(Tree, SearchVisitsFilesAndSubfoldersInOrdinalOrder) {
  TPaths found;
  TRukSearch search([&](const std::u16string& p) { found.push_back(p); });
  // Given without a trailing delimiter; StartFolder() returns it with one added.
  search.SetStartFolder(Root().substr(0, Root().size() - 1));
  EXPECT_EQ(search.StartFolder(), Root());
  // Start(true) searches recursively and returns only when done, so Active() is already false.
  search.Start(true);
  EXPECT_FALSE(search.Active());
  // Each folder's files come first, in ordinal order, then its subfolders in ordinal order, each
  // searched fully before the next: 'S' sorts before 's', and "sub10" before "sub2" because '1'
  // sorts before '2'. Inside Sub1, z.txt comes before deep.
  EXPECT_EQ(Relative(found), (TPaths{u"a.txt", u"b.exe", u"hidden.txt", u"Sub1\\z.txt", u"Sub1\\deep\\w.txt",
                                     u"sub10\\y.exe", u"sub2\\x.txt"}));

  TRukStringList list;
  TRukSearch filtered(list);
  filtered.SetStartFolder(Root());
  filtered.Extensions = u"*.txt;";
  TPaths visited;
  // Called for every folder, the start folder included (Relative gives ""); returning false for
  // Sub1 skips its files and keeps Sub1\deep from ever being visited.
  filtered.FolderFilter = [&](const std::u16string& folder) {
    visited.push_back(folder);
    return !rukEndsText(u"\\Sub1\\", folder);
  };
  filtered.Start(true);
  EXPECT_EQ(Relative(visited), (TPaths{u"", u"Sub1\\", u"sub10\\", u"sub2\\"}));
  TPaths listed;
  for (size_t i = 0; i < list.Count(); ++i) listed.push_back(list[i]);
  EXPECT_EQ(Sorted(Relative(listed)), (TPaths{u"a.txt", u"hidden.txt", u"sub2\\x.txt"}));

  // The list is cleared first because the search appends to it.
  list.Clear();
  // Without recursion only the root's a.txt and hidden.txt match "*.txt".
  filtered.Start(false);
  EXPECT_EQ(list.Count(), 2u);
}

// A name before the longer names that begin with it, whatever the locale's
// rules for digits, punctuation and the folder delimiter.
TEST_F(Tree, SearchOrdersNamesThatBeginWithAnotherAfterIt) {
  // Folder names that extend "Data" with a space, a hyphen, digits or nothing, plus two files, so
  // the expected order shows how names are compared.
  for (const char16_t* name : {u"Data2\\f.txt", u"Data\\f.txt", u"Data-x\\f.txt", u"Data10\\f.txt", u"data_1.txt",
                               u"data.txt", u"Data 1\\f.txt"})
    ASSERT_TRUE(TOsTestFolder::WriteFile(folder_.Path + u"order\\" + name));
  TPaths found;
  // The offset 6 removes "order\" from each found path.
  TRukSearch search([&](const std::u16string& p) { found.push_back(p.substr(folder_.Path.size() + 6)); });
  search.SetStartFolder(folder_.Path + u"order");
  search.Start(true);
  // Files come before folders, and "Data" comes before "Data 1": were whole paths compared, the
  // delimiter '\' would sort after ' ', '-' and the digits and put Data\f.txt last.
  EXPECT_EQ(found, (TPaths{u"data.txt", u"data_1.txt", u"Data\\f.txt", u"Data 1\\f.txt", u"Data-x\\f.txt",
                           u"Data10\\f.txt", u"Data2\\f.txt"}));
}

TEST_F(Tree, SearchStopsQuietlyOnAbortOrStop) {
  TPaths found;
  // The fourth reported file throws ERukAbort, which Start must catch quietly.
  TRukSearch search([&](const std::u16string& p) {
    found.push_back(p);
    if (found.size() == 4) throw ERukAbort();
  });
  search.SetStartFolder(Root());
  EXPECT_NO_THROW(search.Start(true));
  EXPECT_EQ(found.size(), 4u);
  EXPECT_FALSE(search.Active());

  found.clear();
  TRukSearch stopping([&](const std::u16string& p) { found.push_back(p); });
  stopping.SetStartFolder(Root());
  // Stop() is called when the filter reaches sub2, so none of sub2's files are reported even
  // though the filter returns true, and sub10\y.exe, searched before sub2, is the last one found.
  stopping.FolderFilter = [&](const std::u16string& folder) {
    if (rukEndsText(u"\\sub2\\", folder)) stopping.Stop();
    return true;
  };
  stopping.Start(true);
  EXPECT_EQ(Relative(found).back(), u"sub10\\y.exe");
}

TEST_F(Tree, DeleteLeavesFilesWithTheSystemAttribute) {
  // Fails because system.txt cannot be deleted, but the delete carries on past it and removes
  // every other file and folder.
  EXPECT_FALSE(rukDeleteDirectory(Root(), true));
  EXPECT_TRUE(rukFileExists(Root() + u"system.txt"));
  EXPECT_FALSE(rukFileExists(Root() + u"a.txt"));
  EXPECT_FALSE(rukFileExists(Root() + u"hidden.txt"));
  EXPECT_FALSE(rukDirectoryExists(Root() + u"Sub1"));
  // With the attribute cleared, the same call succeeds and removes the root itself.
  ASSERT_TRUE(rukFileSetAttr(Root() + u"system.txt", 0));
  EXPECT_TRUE(rukDeleteDirectory(Root(), true));
  EXPECT_FALSE(rukDirectoryExists(Root()));
}

TEST_F(Tree, DeleteOfAnEmptyPathLeavesTheCurrentFolderAlone) {
  std::u16string saved = rukGetCurrentDir();
  // The current folder is set to the root so that an empty path taken as "here" would destroy the
  // fixture; it is restored before the checks.
  ASSERT_TRUE(rukSetCurrentDir(Root()));
  EXPECT_FALSE(rukDeleteDirectory(u"", true));
  rukSetCurrentDir(saved);
  EXPECT_TRUE(rukFileExists(Root() + u"a.txt"));
  EXPECT_TRUE(rukDirectoryExists(Root() + u"Sub1"));
}

TEST_F(Tree, DeleteWithoutRecursionLeavesSubfolders) {
  ASSERT_TRUE(rukFileSetAttr(Root() + u"system.txt", 0));
  // Without recursion the root's files go but its subfolders stay, so the root cannot be removed
  // and the call fails.
  EXPECT_FALSE(rukDeleteDirectory(Root(), false));
  EXPECT_FALSE(rukFileExists(Root() + u"a.txt"));
  EXPECT_FALSE(rukFileExists(Root() + u"system.txt"));
  EXPECT_TRUE(rukFileExists(Root() + u"Sub1\\deep\\w.txt"));
}

TEST_F(Tree, DeleteStopsAtAReadOnlyFile) {
  ASSERT_TRUE(rukFileSetAttr(Root() + u"system.txt", 0));
  // A read-only file deep in the tree stops the delete and survives it; its attribute is reset
  // afterwards so the scratch folder can be removed.
  ASSERT_TRUE(rukFileSetAttr(Root() + u"Sub1\\deep\\w.txt", FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(rukDeleteDirectory(Root(), true));
  EXPECT_TRUE(rukFileExists(Root() + u"Sub1\\deep\\w.txt"));
  rukFileSetAttr(Root() + u"Sub1\\deep\\w.txt", 0);
}

TEST_F(Tree, CopyDirectory) {
  std::u16string target = folder_.Path + u"copy\\";
  // Copies hidden files too, but not system.txt, which is missing from the expected list.
  EXPECT_TRUE(rukCopyDirectory(Root(), target));
  TPaths copied;
  rukEnumFiles(target, {}, [&](const std::u16string& p) { copied.push_back(p.substr(target.size())); }, rfkFiles,
               true);
  EXPECT_EQ(Sorted(copied),
            (TPaths{u"Sub1\\deep\\w.txt", u"Sub1\\z.txt", u"a.txt", u"b.exe", u"hidden.txt", u"sub10\\y.exe",
                    u"sub2\\x.txt"}));
  EXPECT_EQ(TOsTestFolder::ReadFile(target + u"Sub1\\deep\\w.txt"), "data");

  std::u16string exes = folder_.Path + u"exes";
  // The target has no trailing delimiter, yet the copy lands at exes\b.exe; without recursion and
  // with the "*.exe" filter no subfolder is created.
  EXPECT_TRUE(rukCopyDirectory(Root(), exes, u"*.exe;", false));
  copied.clear();
  rukEnumFiles(exes, {}, [&](const std::u16string& p) { copied.push_back(p); }, rfkAll, true);
  EXPECT_EQ(copied, (TPaths{exes + u"\\b.exe"}));

  ASSERT_TRUE(rukForceDirectories(folder_.Path + u"empty"));
  // An empty source counts as success but creates no target folder.
  EXPECT_TRUE(rukCopyDirectory(folder_.Path + u"empty", folder_.Path + u"empty-copy"));
  EXPECT_FALSE(rukDirectoryExists(folder_.Path + u"empty-copy"));
  EXPECT_FALSE(rukCopyDirectory(folder_.Path + u"missing", folder_.Path + u"missing-copy"));
}

TEST_F(Tree, LongPathsInsideATree) {
  // Two segments of 120 letters push the full file path past 260 characters, so copy, search and
  // delete must handle long paths.
  std::u16string deep = Root() + std::u16string(120, u'p') + u"\\" + std::u16string(120, u'q') + u"\\";
  ASSERT_TRUE(TOsTestFolder::WriteFile(deep + u"file.txt", "long"));
  ASSERT_GT((deep + u"file.txt").size(), 260u);
  std::u16string target = folder_.Path + u"copy\\";
  EXPECT_TRUE(rukCopyDirectory(Root(), target));
  EXPECT_EQ(TOsTestFolder::ReadFile(target + deep.substr(Root().size()) + u"file.txt"), "long");
  TRukStringList found;
  TRukSearch search(found);
  search.SetStartFolder(Root());
  search.Start(true);
  EXPECT_TRUE(found.Contains(deep + u"file.txt"));
  // Cleared so the recursive delete can succeed completely.
  ASSERT_TRUE(rukFileSetAttr(Root() + u"system.txt", 0));
  EXPECT_TRUE(rukDeleteDirectory(Root(), true));
  EXPECT_TRUE(rukDeleteDirectory(target, true));
  EXPECT_FALSE(rukDirectoryExists(Root()));
}

// A tree holding symbolic links to folders outside it, one of them empty
// (made from the Linux side: Wine cannot create links, but shows Unix ones as
// reparse points).
class Links : public ::testing::Test {
 protected:
  // Makes two links to the outside folder and one to an empty folder from the Unix side, then
  // checks that Wine shows them as directory reparse points, without which the link tests would
  // prove nothing.
  void SetUp() override {
    ASSERT_TRUE(TOsTestFolder::WriteFile(Outside() + u"keep.txt", "keep"));
    ASSERT_TRUE(rukForceDirectories(EmptyOutside()));
    ASSERT_TRUE(TOsTestFolder::WriteFile(Tree() + u"own.txt", "own"));
    ASSERT_TRUE(TOsTestFolder::WriteFile(Tree() + u"sub\\deeper.txt", "own"));
    // "-n" keeps ln from creating the link inside an existing link's target folder, and "-f"
    // replaces an existing link.
    std::string script = "ln -sfn " + ShellQuote(UnixPath(Outside())) + " " + ShellQuote(UnixPath(Tree()) + "/link") +
                         " && ln -sfn " + ShellQuote(UnixPath(Outside())) + " " +
                         ShellQuote(UnixPath(Tree()) + "/sub/link2") + " && ln -sfn " +
                         ShellQuote(UnixPath(EmptyOutside())) + " " + ShellQuote(UnixPath(Tree()) + "/sub/empty");
    ASSERT_TRUE(RunUnixShell(script)) << script;
    ASSERT_EQ(rukFileGetAttr(Tree() + u"link") & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY),
              uint32_t(FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY));
  }
  // Wine cannot remove the links, so the Linux side does before the folder goes.
  void TearDown() override {
    // rm without -r removes only the links themselves, never what they point to.
    RunUnixShell("rm -f " + ShellQuote(UnixPath(Tree()) + "/link") + " " + ShellQuote(UnixPath(Tree()) + "/sub/link2") +
                 " " + ShellQuote(UnixPath(Tree()) + "/sub/empty"));
  }
  // The outside folder must still hold exactly keep.txt with its content, and the empty folder
  // must still exist.
  void ExpectOutsideUntouched() {
    EXPECT_EQ(TOsTestFolder::ReadFile(Outside() + u"keep.txt"), "keep");
    TPaths outside;
    rukEnumFiles(Outside(), {}, [&](const std::u16string& p) { outside.push_back(p); }, rfkAll, true);
    EXPECT_EQ(outside, (TPaths{Outside() + u"keep.txt"}));
    EXPECT_TRUE(rukDirectoryExists(EmptyOutside()));
  }
  // Where the system can remove a link as a link, it is gone; where it cannot
  // (Wine), it stays and the folder holding it cannot be removed either.
  void ExpectLinkGoneOrKept(const std::u16string& link, bool removed) {
    // A removed link no longer shows as a folder; a kept one still does.
    EXPECT_EQ(rukDirectoryExists(link), !removed);
  }

  std::u16string Outside() const { return folder_.Path + u"outside\\"; }
  std::u16string EmptyOutside() const { return folder_.Path + u"empty\\"; }
  std::u16string Tree() const { return folder_.Path + u"tree\\"; }

  TOsTestFolder folder_{u"links"};
};

TEST_F(Links, SearchAndEnumerationDoNotFollowLinks) {
  TRukStringList searched;
  TRukSearch search(searched);
  search.SetStartFolder(Tree());
  search.Start(true);
  // Only the two real files are reported, files before subfolders, and nothing behind the links.
  ASSERT_EQ(searched.Count(), 2u);
  EXPECT_EQ(searched[0], Tree() + u"own.txt");
  EXPECT_EQ(searched[1], Tree() + u"sub\\deeper.txt");

  TPaths enumerated;
  rukEnumFiles(Tree(), {}, [&](const std::u16string& p) { enumerated.push_back(p); }, rfkFiles, true);
  // Enumeration lists the subfolder's file first and still does not go through the links.
  EXPECT_EQ(enumerated, (TPaths{Tree() + u"sub\\deeper.txt", Tree() + u"own.txt"}));
}

TEST_F(Links, CopySkipsLinks) {
  std::u16string target = folder_.Path + u"copy\\";
  // The copy succeeds even though every link is left out of it.
  EXPECT_TRUE(rukCopyDirectory(Tree(), target));
  EXPECT_TRUE(rukFileExists(target + u"sub\\deeper.txt"));
  EXPECT_FALSE(rukDirectoryExists(target + u"link"));
  EXPECT_FALSE(rukDirectoryExists(target + u"sub\\link2"));
  EXPECT_FALSE(rukDirectoryExists(target + u"sub\\empty"));
  ExpectOutsideUntouched();
}

TEST_F(Links, DeleteNeverReachesBehindALink) {
  // Either outcome is allowed, but the tree disappears exactly when the call reports success.
  bool removed = rukDeleteDirectory(Tree(), true);
  EXPECT_EQ(rukDirectoryExists(Tree()), !removed);
  ExpectLinkGoneOrKept(Tree() + u"link", removed);
  ExpectOutsideUntouched();
}

TEST_F(Links, DeletingALinkItselfKeepsItsTarget) {
  // The link to the empty folder is deleted first; the empty folder it points at must still exist
  // afterwards.
  bool removed = rukDeleteDirectory(Tree() + u"sub\\empty", true);
  ExpectLinkGoneOrKept(Tree() + u"sub\\empty", removed);
  removed = rukDeleteDirectory(Tree() + u"link", true);
  ExpectLinkGoneOrKept(Tree() + u"link", removed);
  EXPECT_TRUE(rukFileExists(Tree() + u"own.txt"));
  ExpectOutsideUntouched();
}

}  // namespace
