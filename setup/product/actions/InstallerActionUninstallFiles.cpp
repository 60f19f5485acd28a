/*
 * Deletes an installation in three steps that Execute builds up front: the files listed in the
 * "Uninstall.ini" resource, a list of folders and the confined trees that limit where deleting may
 * happen. Files go first so that their folders can then be found empty. Each folder entry may
 * carry a boxed flag; a flagged folder is deleted with its content, an unflagged one only if
 * empty. Folders that no tree covers are skipped.
 */
#include "setup/product/actions/InstallerActionUninstallFiles.h"

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/Object.h"
#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Win/ConfinedTree.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/UserAccounts.h"
#include "setup/core/Installer.h"
#include "setup/core/Resources.h"
#include "setup/core/actions/InstallerFileOperations.h"
#include "setup/core/portable/UninstallEntries.h"
#include "setup/product/ProfileHelper.h"
#include "setup/product/SetupHelper.h"
#include "setup/product/actions/InstallerActionPrepare.h"
#include "setup/product/actions/InstallerProtectedFolders.h"

namespace {
using TFolderMark = TRukBoxed<bool>;

// A protected folder is not added at all, not even unmarked. The attached object is what marks the
// entry; IsMarked checks only that it is there.
void AddMarked(TRukStringList& folders, const std::u16string& folder) {
  if (TInstallerProtectedFolders::IsProtected(folder)) return;
  folders.Add(rukIncludeTrailingPathDelimiter(folder), std::make_unique<TFolderMark>(true));
}

// Only the player's settings file of this version is asked, never changed.
bool PlayerKeepsUserProfiles(const std::u16string& destination) {
  // A missing file or key reads as false, so the users' profile folders are then left alone.
  TRukIniFile settings(destination + u"Vexal.ini");
  return settings.ReadBool(u"System", u"UserMode", false);
}
}  // namespace

bool TInstallerActionUninstallFiles::IsMarked(const TRukStringList& folders, size_t index) {
  return folders.ObjectAs<TFolderMark>(index) != nullptr;
}

std::unique_ptr<TRukStringList> TInstallerActionUninstallFiles::CreateFileList() const {
  std::unique_ptr<TRukStream> data = Resources().GetStream(u"Uninstall.ini");
  TRukIniFile ini;
  ini.LoadFromStream(*data);
  auto files = std::make_unique<TRukStringList>();
  // Duplicates are removed so that no file is deleted twice and the progress total is not
  // inflated.
  for (const std::u16string& entry : ReadUninstallEntries(ini)) files->Add(DestPath() + entry);
  TSetupHelper::RemoveDuplicates(*files);
  return files;
}

std::unique_ptr<TRukStringList> TInstallerActionUninstallFiles::CreateFolderList() const {
  const std::u16string& destination = DestPath();
  auto folders = std::make_unique<TRukStringList>();
  // Installed into a drive, system or user folder: only the listed files go.
  const bool ownsDestination = !TInstallerProtectedFolders::IsProtected(destination);
  if (ownsDestination)
    TRukConfinedTree(destination)
        .EnumFiles(destination, {},
                   [&](const std::u16string& folder) { folders->Add(rukIncludeTrailingPathDelimiter(folder)); },
                   rfkFolders, true);
  // An unattended run removes the backups unless the settings say otherwise.
  const bool removeBackups =
      Settings().ReadBool(u"Common", u"RemoveBackups", Installer().HasOption(TInstallerOption::Auto));
  const bool removeContent = Settings().ReadBool(u"Common", u"RemoveContent", false);
  if (ownsDestination && removeBackups) AddMarked(*folders, BackupFolder(destination));
  if (!removeContent) return folders;
  // Example: with RemoveContent on and RemoveBackups off, a destination "D:\Vexal\" marks only
  // "D:\Vexal\Profile\", so the backup folder survives; with both on, the whole destination is
  // marked.
  if (ownsDestination) AddMarked(*folders, removeBackups ? destination : destination + u"Profile\\");
  // This holds even when the destination itself is protected, since each user's folder is checked
  // on its own.
  if (PlayerKeepsUserProfiles(destination)) {
    std::unique_ptr<TRukUserAccountInfoList> accounts = TRukUserAccounts::Enumerate();
    for (const TRukUserAccountInfo& account : *accounts)
      AddMarked(*folders, TInstallerProfileHelper::GetTargetProfilePath(&account));
  }
  return folders;
}

std::unique_ptr<TRukConfinedTrees> TInstallerActionUninstallFiles::CreateTrees() const {
  auto trees = std::make_unique<TRukConfinedTrees>();
  trees->Add(DestPath());
  // A user's settings folder goes from the folder above it, so that a link
  // put in its place is removed as a link; both stay in the user's own folder.
  std::unique_ptr<TRukUserAccountInfoList> accounts = TRukUserAccounts::Enumerate();
  for (const TRukUserAccountInfo& account : *accounts) {
    const std::u16string profile = rukExcludeTrailingPathDelimiter(TInstallerProfileHelper::GetTargetProfilePath(&account));
    // Example: a settings folder ending in "...\Roaming\Vexal\" gives a tree rooted at
    // "...\Roaming\", limited to the account's profile folder.
    trees->Add(rukExtractFilePath(profile), account.ProfilePath);
  }
  return trees;
}

void TInstallerActionUninstallFiles::Execute() {
  std::unique_ptr<TRukStringList> folders = CreateFolderList();
  std::unique_ptr<TRukStringList> files = CreateFileList();
  std::unique_ptr<TRukConfinedTrees> trees = CreateTrees();
  // The destination was added to the trees first, so this lookup finds it.
  const TRukConfinedTree& destination = *trees->For(DestPath());
  SetStatusText(GetCommonString(u"A9"));
  const size_t total = files->Count() + folders->Count();
  // Returning here keeps step from dividing by zero.
  if (total == 0) return;
  size_t done = 0;
  // Example: 3 files and 1 folder report 25, 50, 75 and 100.
  auto step = [&] { SetProgress(static_cast<int>(++done * 100 / total)); };
  for (size_t i = 0; i < files->Count(); ++i) {
    // Every file goes through the destination's tree, so a listed file outside it is not touched.
    DeleteFileOrDelay((*files)[i], destination);
    step();
  }
  for (size_t i = 0; i < folders->Count(); ++i) {
    // A folder outside every tree is skipped but still counted, so the progress still reaches 100.
    if (const TRukConfinedTree* tree = trees->For((*folders)[i])) {
      if (IsMarked(*folders, i)) tree->DeleteTree((*folders)[i]);
      else tree->RemoveEmptyFolder((*folders)[i]);
    }
    step();
  }
}
