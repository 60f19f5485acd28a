// The migration of one profile by installed version: the copy to the new
// place, the renamed and the marked files, which failures stop the run, and
// the folder copy and list helpers it rests on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/ConfinedTree.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/product/SetupHelper.h"
#include "setup/product/tasks/InstallerUpdateTaskUpdateConfigs.h"
#include "tests/product/VexalRun.h"

namespace {
const char16_t* const kOldProfileFiles[] = {
    u"Vexal3.ini",  u"Vexal3-cat.db",  u"vexal3_menu.ini", u"Vexal3ac.ini",     u"Vexal3ate.ini",
    u"Vexal3-SkinLayout.ini", u"Vexal3.bak", u"Vexal3ac.bak", u"Vexal3ate.bak", u"AlbumArts.db",
    u"AlbumArtCache.db", u"AlbumArtsForURLs.db", u"Sub\\Playlist.m3u8"};

std::set<std::u16string> FilesBelow(const std::u16string& folder) {
  std::set<std::u16string> names;
  rukEnumFiles(folder, {}, [&](const std::u16string& file) { names.insert(file.substr(folder.size())); }, rfkFiles,
               true);
  return names;
}

class ProfileMigration : public ::testing::Test {
 protected:
  // An installation of `version` in the destination (its settings file under
  // the name of that version) and a profile in the old place.
  void LayOut(int version) {
    const char16_t* settings = version < 4000 ? u"Vexal3.ini" : u"Vexal.ini";
    TOsTestFolder::WriteFile(run.destination + settings, "[System]\r\nVersion=" + std::to_string(version) + "\r\n");
    TOsTestFolder::WriteFile(run.destination + u"Skins\\Ember Dusk.vxs4");
    TOsTestFolder::WriteFile(run.destination + u"Skins\\Dusk Ember.vxs4");
    for (const char16_t* name : kOldProfileFiles) TOsTestFolder::WriteFile(profile.InstalledPath + name);
    run.Create();
    ASSERT_EQ(run.installer->ProductInfo().GetInstalledVersion(), version);
  }
  void Migrate() {
    TInstallerUpdateTaskUpdateConfigs task(profile);
    task.Execute(deletion);
  }

  TVexalTestRun run;
  TInstallerProfileInfo profile{u"someone", run.folder.Path + u"New\\", run.folder.Path + u"Old\\"};
  // Entries the preparation put on the list before the task ran.
  void FillDeletionList() {
    deletion.Clear();
    for (const char16_t* entry : {u"New\\Vexal.ini", u"NEW\\x\\y.txt", u"Old\\Vexal3.ini"})
      deletion.Add(run.folder.Path + entry);
  }
  TRukStringList deletion;
};

TEST_F(ProfileMigration, RenamesAndMarksByInstalledVersion) {
  struct Case {
    int version;
    std::set<std::u16string> profileFiles;
    std::vector<std::u16string> marked;  // relative to the folder of the run
  };
  const std::set<std::u16string> unchanged(std::begin(kOldProfileFiles), std::end(kOldProfileFiles));
  std::set<std::u16string> cachesRenamed = unchanged;
  cachesRenamed.erase(u"AlbumArtsForURLs.db");
  cachesRenamed.insert(u"AlbumArts.Custom.db");
  const Case cases[] = {
      {3999,
       {u"Vexal.ini", u"Vexal-cat.db", u"Vexal-ContextMenu.ini", u"Vexalac.ini", u"Vexalate.ini",
        u"Vexal3-SkinLayout.ini", u"Vexal3.bak", u"Vexal3ac.bak", u"Vexal3ate.bak", u"AlbumArts.db",
        u"AlbumArtCache.db", u"AlbumArts.Custom.db", u"Sub\\Playlist.m3u8"},
       {u"New\\Vexal3-SkinLayout.ini", u"New\\Vexal3.bak", u"New\\Vexal3ac.bak", u"New\\Vexal3ate.bak",
        u"Dest\\Skins\\Ember Dusk.vxs4", u"Dest\\Skins\\Dusk Ember.vxs4", u"New\\AlbumArts.db",
        u"New\\AlbumArtCache.db"}},
      {4500, cachesRenamed, {u"New\\AlbumArts.db", u"New\\AlbumArtCache.db"}},
      {5020, unchanged, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    rukDeleteDirectory(run.folder.Path, true);
    LayOut(c.version);
    FillDeletionList();
    Migrate();
    EXPECT_EQ(FilesBelow(profile.TargetPath), c.profileFiles);
    // The old profile is copied, never moved.
    EXPECT_EQ(FilesBelow(profile.InstalledPath).size(), std::size(kOldProfileFiles));
    std::vector<std::u16string> expected{run.folder.Path + u"Old\\Vexal3.ini"};
    for (const std::u16string& marked : c.marked) expected.push_back(run.folder.Path + marked);
    EXPECT_EQ(deletion.ToVector(), expected);
    EXPECT_EQ(rukFileExists(run.destination + u"Vexal.ini"), true);
    EXPECT_EQ(rukFileExists(run.destination + u"Vexal3.ini"), false);
  }
}

TEST_F(ProfileMigration, RenameOntoAnExistingFile) {
  // Among the caches the clash is ignored and both files stay.
  LayOut(4500);
  TOsTestFolder::WriteFile(profile.InstalledPath + u"AlbumArts.Custom.db", "mine");
  Migrate();
  EXPECT_TRUE(rukFileExists(profile.TargetPath + u"AlbumArtsForURLs.db"));
  EXPECT_EQ(TOsTestFolder::ReadFile(profile.TargetPath + u"AlbumArts.Custom.db"), "mine");

  // Among the settings files it is the system's error and stops the run.
  rukDeleteDirectory(run.folder.Path, true);
  LayOut(3999);
  TOsTestFolder::WriteFile(profile.InstalledPath + u"Vexal.ini", "newer");
  EXPECT_THROW(Migrate(), ERukOSError);
  EXPECT_EQ(TOsTestFolder::ReadFile(profile.TargetPath + u"Vexal.ini"), "newer");
}

TEST(SetupHelper, CopyFolder) {
  TOsTestFolder folder{u"copy"};
  TOsTestFolder::WriteFile(folder.Path + u"A\\x.txt", "1");
  TOsTestFolder::WriteFile(folder.Path + u"A\\Sub\\y.txt", "2");
  TOsTestFolder::WriteFile(folder.Path + u"B\\x.txt", "old");

  auto copy = [&](const char16_t* source, const char16_t* target, bool deleteSource) {
    TSetupHelper::CopyFolder(TRukConfinedTree(folder.Path + source), TRukConfinedTree(folder.Path + target),
                             deleteSource);
  };
  copy(u"A\\", u"b\\", false);
  EXPECT_EQ(TOsTestFolder::ReadFile(folder.Path + u"B\\x.txt"), "1");
  EXPECT_EQ(TOsTestFolder::ReadFile(folder.Path + u"B\\Sub\\y.txt"), "2");
  EXPECT_TRUE(rukDirectoryExists(folder.Path + u"A\\"));

  // The same folder in other letters: nothing to do, not even to fail.
  copy(u"Missing\\", u"MISSING\\", false);

  copy(u"A\\", u"C\\", true);
  EXPECT_FALSE(rukDirectoryExists(folder.Path + u"A\\"));
  EXPECT_EQ(TOsTestFolder::ReadFile(folder.Path + u"C\\Sub\\y.txt"), "2");

  try {
    copy(u"A\\", u"D\\", true);
    ADD_FAILURE() << "copied a missing folder";
  } catch (const EInstallerInstallError& e) {
    EXPECT_EQ(e.Message(), u"Cannot copy \"" + folder.Path + u"A\\\" to \"" + folder.Path + u"D\\\"");
  }
}

TEST(SetupHelper, ExcludeFromListIgnoresCase) {
  TRukStringList list{u"C:\\Dest\\Skins\\a", u"c:\\dest\\SKINS\\b", u"C:\\Dest\\SkinsOld\\c", u"C:\\Dest\\x"};
  TSetupHelper::ExcludeFromList(list, u"C:\\Dest\\Skins\\");
  EXPECT_EQ(list.ToVector(), (std::vector<std::u16string>{u"C:\\Dest\\SkinsOld\\c", u"C:\\Dest\\x"}));
}
}  // namespace
