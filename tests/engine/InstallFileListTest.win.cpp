/*
 * Checks FindFiles and TInstallerFileList against a small tree that SetUp rebuilds under the temp
 * folder for each test and TearDown deletes. SetUp first removes any leftover tree, then writes
 * one-byte files whose mixed-case names exercise ordering and case-blind matching. Relative cuts
 * the root prefix off each found path, so expectations do not depend on where the temp folder is.
 */
#include "setup/core/InstallFileList.h"

#include <gtest/gtest.h>

#include <vector>

#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Win/FileSystem.h"

namespace {

class InstallFileList : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = rukGetTempPath() + u"FileListTest\\";
    rukDeleteDirectory(root_);
    for (const char16_t* file : {u"a.txt", u"Sub10\\x.dat", u"Sub2\\Y.ini", u"Sub2\\Deep\\z.bin", u"!Backup\\old.zip",
                                 u"sub3\\y.ini"})
      Touch(root_ + file);
  }
  void TearDown() override { rukDeleteDirectory(root_); }
  static void Touch(const std::u16string& path) {
    ASSERT_TRUE(rukForceFileDirectories(path));
    TRukFileStream(path, fmCreate).WriteBuffer("x", 1);
  }
  std::vector<std::u16string> Relative(const TRukStringList& list) const {
    std::vector<std::u16string> names;
    for (size_t i = 0; i < list.Count(); ++i) names.push_back(list[i].substr(root_.size()));
    return names;
  }
  std::u16string root_;
};

TEST_F(InstallFileList, FindsFilesBeforeSubfoldersInOrdinalOrderWithoutVetoedFolders) {
  TRukStringList found;
  // The veto is given in lower case yet still drops !Backup. The expected order puts a.txt before
  // any folder, then Sub10 before Sub2 before sub3, as an ordinal comparison of the names gives.
  FindFiles(root_, root_ + u"!backup\\", found);
  EXPECT_EQ(Relative(found), (std::vector<std::u16string>{u"a.txt", u"Sub10\\x.dat", u"Sub2\\Y.ini",
                                                          u"Sub2\\Deep\\z.bin", u"sub3\\y.ini"}));
  TRukStringList everything;
  FindFiles(root_, u"", everything);
  EXPECT_EQ(everything.Count(), 6u);
  TRukStringList none;
  FindFiles(root_, root_, none);  // the start folder itself is vetoed
  EXPECT_EQ(none.Count(), 0u);
}

TEST_F(InstallFileList, AddsFoldersUnderAPrefixAndRemovesByFileName) {
  TInstallerFileList list;
  list.Add(u"C:\\elsewhere\\y.ini", u"Other\\y.ini");
  // Index 0 holds the entry added by hand, so the folder's five files fill indexes 1 to 5, each
  // archive name being the prefix plus the path under the root.
  list.AddFolder(root_, root_ + u"!Backup\\", u"Program\\");
  ASSERT_EQ(list.Count(), 6u);
  EXPECT_EQ(list[1].ArchiveName, u"Program\\a.txt");
  EXPECT_EQ(list[1].FileName, root_ + u"a.txt");
  EXPECT_EQ(list[4].ArchiveName, u"Program\\Sub2\\Deep\\z.bin");
  // RemoveByName compares only the file-name part, ignoring case, so Other\y.ini, Sub2\Y.ini and
  // sub3\y.ini all go.
  list.RemoveByName(u"Y.INI");
  std::vector<std::u16string> left;
  for (const TInstallerFileListItem& item : list) left.push_back(item.ArchiveName);
  EXPECT_EQ(left, (std::vector<std::u16string>{u"Program\\a.txt", u"Program\\Sub10\\x.dat",
                                               u"Program\\Sub2\\Deep\\z.bin"}));
}

}  // namespace
