/*
 * Clears the way for extraction. It finds the installed version's profile folders, zips them and
 * the program into the destination's "!Backup" folder unless NoBackup is set, then deletes old
 * files. Execute fixes the order: profiles before trees, since each profile adds confined trees;
 * trees before the backup, which reads and writes only through them; the backup before
 * AddOldBackups, which must know this run's archive; and update tasks before deletion, since they
 * receive the deletion list. Progress counts one step per update task and per listed file.
 */
#include "setup/product/actions/InstallerActionPrepare.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "Ruk/Base/Format.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/HandleStream.h"
#include "Ruk/Base/Win/PrivateSecurity.h"
#include "Ruk/Base/Win/Shell.h"
#include "Ruk/Base/Win/UserAccounts.h"
#include "Ruk/Base/Zip/ZipWriter.h"
#include "setup/core/InstallFileList.h"
#include "setup/core/Installer.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/core/actions/InstallerFileOperations.h"
#include "setup/core/portable/SummaryBuilder.h"
#include "setup/product/BackupRotation.h"
#include "setup/product/ProductInfoVexal.h"
#include "setup/product/ProfileHelper.h"
#include "setup/product/SetupHelper.h"
#include "setup/product/tasks/InstallerUpdateTaskRemoveShellMenu.h"
#include "setup/product/tasks/InstallerUpdateTaskRemoveShortcuts.h"
#include "setup/product/tasks/InstallerUpdateTaskRemoveUninstallInfo.h"
#include "setup/product/tasks/InstallerUpdateTaskUpdateConfigs.h"

namespace {
// Compared with the summed sizes of the listed files before compression; a larger total fails
// before anything is written.
constexpr int64_t kBackupSizeLimit = 0x7FFFFFFF;

// Caches and a self-updater that are never worth keeping in a backup.
constexpr const char16_t* kNeverPacked[] = {u"AlbumArts.cache", u"AlbumArts.db", u"AlbumArtsCache.db",
                                            u"AlbumArtCache.db", u"UpdateInstaller.exe"};

// Kept by an update: the user's own additions live there.
constexpr const char16_t* kKeptByUpdate[] = {u"Icons\\", u"System\\Data\\", u"System\\Encoders\\", u"Skins\\",
                                             u"libwebp.dll"};

// Example: installed 4700 loses vexal_inputAny and the two folders marked 0; 5030 loses only those
// two, since 5030 is not below 5030; nothing installed (0) loses all.
struct TObsoleteFolder {
  const char16_t* folder;
  int below;  // installed versions below this id had it; 0: every version
};
constexpr TObsoleteFolder kObsoleteFolders[] = {
    {u"Plugins\\vexal_Skyvault\\", 4002}, {u"Plugins\\vexal_Handoff\\", 4002}, {u"Plugins\\LevelGauge\\", 4002},
    {u"Plugins\\ShuffleList\\", 4002},    {u"Plugins\\MegaBlend\\", 4002},     {u"Plugins\\StreamBox\\", 4699},
    {u"Plugins\\vexal_inputAny\\", 5030}, {u"Plugins\\vexal_Charts\\", 0},     {u"Plugins\\vexal_TagLookup\\", 0}};

// From this installed version on, an update keeps the whole Plugins folder.
constexpr int kFirstVersionKeepingPlugins = 3600;
constexpr int kFirstVersionWithoutOldShellMenu = 4000;

std::u16string LocalNowArchiveName(const std::u16string& version) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return BackupArchiveName(version, now);
}
}  // namespace

std::u16string BackupFolder(const std::u16string& destination) { return destination + u"!Backup\\"; }

bool TInstallerActionPrepare::HasOption(TInstallerOption option) { return Installer().HasOption(option); }

void TInstallerActionPrepare::Execute() {
  // Reset so that a repeated Execute neither counts old steps nor treats an earlier archive as
  // this run's.
  steps_ = 0;
  archive_.clear();
  TRukStringList deletion;
  PopulateProfiles();
  CreateTrees();
  CreateUpdateTasks();
  // Only this step puts the existing program and profile files on the deletion list; with NoBackup
  // they are not listed.
  if (!HasOption(TInstallerOption::NoBackup)) BackupFiles(deletion);
  // Runs before the later additions, so old backups, obsolete folders and script files are deleted
  // even under a kept prefix.
  if (HasOption(TInstallerOption::Update)) ExcludeKeptFiles(deletion);
  AddOldBackups(deletion);
  AddObsoleteFiles(deletion);
  AddScriptFiles(deletion);
  // Case-insensitive, keeping the first spelling, before the tasks see the list.
  TSetupHelper::RemoveDuplicates(deletion);
  // Each task gets the list and can change it before anything is deleted.
  RunUpdateTasks(deletion);
  DeleteFiles(deletion);
}

void TInstallerActionPrepare::PopulateProfiles() {
  profiles_.Clear();
  // A profile counts only when the installed version's folder for it exists. Its home is the
  // account's profile folder, or the destination for the portable single user.
  auto addIfInstalled = [this](const std::u16string& name, const TRukUserAccountInfo* account) {
    std::u16string installed = TInstallerProfileHelper::GetInstalledProfilePath(account);
    if (rukDirectoryExists(installed))
      profiles_.Add(name, TInstallerProfileHelper::GetTargetProfilePath(account), installed,
                    account ? account->ProfilePath : Installer().DestPath());
  };
  if (HasOption(TInstallerOption::Portable)) {
    addIfInstalled(u"SingleUser", nullptr);
    return;
  }
  std::unique_ptr<TRukUserAccountInfoList> accounts = TRukUserAccounts::Enumerate();
  for (const TRukUserAccountInfo& account : *accounts) addIfInstalled(account.UserName, &account);
}

void TInstallerActionPrepare::CreateTrees() {
  // Rebuilt from scratch on each run; destination_ points into it and must be reassigned whenever
  // it is rebuilt.
  trees_ = TRukConfinedTrees();
  destination_ = &trees_.Add(Installer().DestPath());
  for (const TInstallerProfileInfo& profile : profiles_) {
    // Both the installed and the target folder stay confined to the user's home.
    trees_.Add(profile.InstalledPath, profile.Home);
    trees_.Add(profile.TargetPath, profile.Home);
  }
  // Only administrators can change it; an obsolete library of the player lies there.
  trees_.Add(rukShellGetSystemPath());
}

void TInstallerActionPrepare::CreateUpdateTasks() {
  tasks_.Clear();
  // What the old version registered outside its folder: an update from 4 on
  // keeps it, anything else removes it before the files go.
  const bool update = HasOption(TInstallerOption::Update);
  // Example: an update from 3800 gets the three removal tasks, an update from 4100 gets none, and
  // a fresh install always gets them unless it is portable.
  if (!HasOption(TInstallerOption::Portable) &&
      (!update || ProductInfo().GetInstalledVersion() < kFirstVersionWithoutOldShellMenu)) {
    tasks_.Emplace<TInstallerUpdateTaskRemoveShellMenu>();
    tasks_.Emplace<TInstallerUpdateTaskRemoveUninstallInfo>();
    tasks_.Emplace<TInstallerUpdateTaskRemoveShortcuts>();
  }
  if (update)
    for (TInstallerProfileInfo& profile : profiles_) tasks_.Emplace<TInstallerUpdateTaskUpdateConfigs>(profile);
  // BackupFiles adds the listed files to this total later.
  stepsTotal_ = static_cast<int>(tasks_.Count());
}

void TInstallerActionPrepare::BackupFiles(TRukStringList& deletion) {
  const std::u16string& destination = Installer().DestPath();
  TInstallerFileList files;
  if (HasOption(TInstallerOption::Portable)) {
    files.AddFolder(destination, BackupFolder(destination), {}, destination_);
  } else {
    for (const TInstallerProfileInfo& profile : profiles_)
      files.AddFolder(profile.InstalledPath, {}, u"Profiles\\" + profile.Name + u"\\",
                      trees_.For(profile.InstalledPath));
    files.AddFolder(destination, BackupFolder(destination), u"Program\\", destination_);
  }
  stepsTotal_ += static_cast<int>(files.Count());
  // Every listed file is marked for deletion, caches and the self-updater included, before those
  // are dropped from the archive list.
  for (const TInstallerFileListItem& item : files) deletion.Add(item.FileName);
  for (const char16_t* name : kNeverPacked) files.RemoveByName(name);
  CreateBackup(files);
}

void TInstallerActionPrepare::CreateBackup(const TInstallerFileList& files) {
  SetStatusText(GetCommonString(u"A1"));
  // Nothing listed means no archive, so archive_ stays empty.
  if (files.Empty()) return;
  int64_t total = 0;
  for (const TInstallerFileListItem& item : files) total += rukFileSize(item.FileName);
  if (total > kBackupSizeLimit) throw EInstallerBackupError(u"Too many files for backup");

  // The profiles of every user end up in it: readable by administrators and
  // the installing user only.
  TRukPrivateSecurity rights;
  const std::u16string folder = BackupFolder(Installer().DestPath());
  CreateBackupFolder(folder, rights);
  const std::u16string archive = folder + LocalNowArchiveName(ProductInfo().GetVersion());
  try {
    TRukHandle created = destination_->NewFile(archive, rights.Attributes());
    if (!created)
      throw ERukFileOpenError(u"Cannot create file \"" + archive + u"\". " +
                              ERukOSError::MessageFor(rukLastErrorCode(), {}));
    TRukHandleStream target(std::move(created));
    // Set only once the file exists, so the cleanup below deletes only an archive this run
    // created.
    archive_ = archive;
    TRukZipWriter writer(target);
    for (const TInstallerFileListItem& item : files) {
      ++steps_;
      try {
        TRukHandle source = OpenForBackup(item.FileName);
        // Null means a link or a file outside its tree, which is left out of the archive.
        if (source) {
          const uint32_t written = rukFileDosDateTime(source.Get());
          TRukHandleStream file(std::move(source));
          writer.AddStream(file, item.ArchiveName, written);
        }
      } catch (const std::exception& e) {
        // Read first, before the calls below can overwrite the system's last error.
        const uint32_t lastError = rukLastErrorCode();
        const ERukException* own = dynamic_cast<const ERukException*>(&e);
        // The wrapped error reaches the outer handler, which removes the partial archive.
        throw EInstallerBackupError(rukFormat(u"An error occurs while backuping the \"%s\" file (%d)\r\n%s\r\n%s",
                                              item.FileName, rukFileSize(item.FileName),
                                              own ? own->Message() : rukFromUtf8(e.what()),
                                              ERukOSError::MessageFor(lastError, {})));
      }
      ReportProgress();
    }
    // Inside the try, so a failure while finishing the archive also deletes it.
    writer.Close();
  } catch (...) {
    // A partial archive is unreadable; left behind it would count among the
    // newest backups and push a good one out.
    if (!archive_.empty()) destination_->Delete(archive_);
    archive_.clear();
    throw;
  }
}

void TInstallerActionPrepare::CreateBackupFolder(const std::u16string& folder, TRukPrivateSecurity& rights) const {
  // Checked before MakeFolder, after which the folder exists either way.
  const bool existed = destination_->Inspect(folder) == TRukEntryKind::Folder;
  if (!destination_->MakeFolder(folder, rights.Attributes()))
    throw EInstallerInstallError(Resources().FormatString(u"E3", folder));
  // A folder left by an earlier version kept the rights of its parent.
  TRukHandle made;
  // A newly made folder already got the rights; an existing one that opens as something other than
  // a folder is left as it is.
  if (existed && destination_->Open(folder, READ_CONTROL | WRITE_DAC, made) == TRukEntryKind::Folder)
    rights.ApplyTo(made.Get());
}

// Null for a link or a file that resolves elsewhere, which is left out (and
// recorded); an error for a file that cannot be read.
TRukHandle TInstallerActionPrepare::OpenForBackup(const std::u16string& fileName) const {
  // A file that no tree contains is skipped like a link.
  const TRukConfinedTree* tree = trees_.For(fileName);
  if (!tree) return {};
  TRukEntryKind kind;
  TRukHandle source = tree->OpenForRead(fileName, &kind);
  if (!source && kind != TRukEntryKind::Outside && kind != TRukEntryKind::Link)
    throw ERukFileOpenError(u"Cannot open file \"" + fileName + u"\". " +
                            ERukOSError::MessageFor(rukLastErrorCode(), {}));
  return source;
}

void TInstallerActionPrepare::ExcludeKeptFiles(TRukStringList& deletion) const {
  const std::u16string& destination = Installer().DestPath();
  // Example: an update from 3550 has its Plugins files deleted; from 3600 on they stay.
  if (ProductInfo().GetInstalledVersion() >= kFirstVersionKeepingPlugins)
    TSetupHelper::ExcludeFromList(deletion, destination + u"Plugins\\");
  for (const char16_t* kept : kKeptByUpdate) TSetupHelper::ExcludeFromList(deletion, destination + kept);
}

void TInstallerActionPrepare::AddOldBackups(TRukStringList& deletion) const {
  std::vector<std::u16string> archives;
  // The enumeration runs through the destination's tree. Which archives go is up to
  // BackupsToDelete, given this run's archive name, or an empty one when none was made.
  destination_->EnumFiles(BackupFolder(Installer().DestPath()), u"*.zip;",
                          [&](const std::u16string& fileName) { archives.push_back(fileName); });
  for (const std::u16string& old : BackupsToDelete(archives, archive_)) deletion.Add(old);
}

void TInstallerActionPrepare::AddObsoleteFiles(TRukStringList& deletion) const {
  // The system folder has its own tree from CreateTrees, so DeleteFiles can remove this library.
  const std::u16string systemLibrary = rukShellGetSystemPath() + u"OptimFROG.dll";
  if (rukFileExists(systemLibrary)) deletion.Add(systemLibrary);
  const int installed = ProductInfo().GetInstalledVersion();
  for (const TObsoleteFolder& obsolete : kObsoleteFolders)
    if (obsolete.below == 0 || installed < obsolete.below)
      FindFiles(Installer().DestPath() + obsolete.folder, {}, deletion, destination_);
}

void TInstallerActionPrepare::AddScriptFiles(TRukStringList& deletion) const {
  // Every file the script installs is deleted first, with its name expanded to a full path.
  for (const TInstallerScriptFile& file : Script().Components()) deletion.Add(Resources().ExpandPath(file.Name));
}

void TInstallerActionPrepare::RunUpdateTasks(TRukStringList& deletion) {
  SetStatusText(GetCommonString(u"A5"));
  for (TInstallerUpdateTask& task : tasks_) {
    // One progress step per task, matching the count set in CreateUpdateTasks.
    ++steps_;
    task.Execute(deletion);
    ReportProgress();
  }
}

void TInstallerActionPrepare::DeleteFiles(TRukStringList& deletion) const {
  SetStatusText(GetCommonString(u"A3"));
  TRukStringList folders;
  for (size_t i = 0; i < deletion.Count(); ++i) {
    // A path that no tree contains is not deleted, but its folder still becomes a candidate for
    // removal.
    if (const TRukConfinedTree* tree = trees_.For(deletion[i])) DeleteFileOrDelay(deletion[i], *tree);
    // Only the folders that directly held listed files are candidates; their parents are not
    // added.
    folders.Add(rukExtractFilePath(deletion[i]));
  }
  TSetupHelper::RemoveDuplicates(folders);
  folders.Sort();
  // Deeper folders sort after their parents: going backwards empties them first.
  for (size_t i = folders.Count(); i-- > 0;)
    if (const TRukConfinedTree* tree = trees_.For(folders[i])) tree->RemoveEmptyFolder(folders[i]);
}

void TInstallerActionPrepare::ReportProgress() {
  // Example: 3 of 8 steps give 37.5, rounded to 38. With no steps nothing is reported, which also
  // avoids dividing by zero.
  if (stepsTotal_ > 0) SetProgress(static_cast<int>(std::lround(steps_ * 100.0 / stepsTotal_)));
}

void TInstallerActionPrepare::PopulateSummary(TInstallerSummaryBuilder& builder) {
  const bool update = HasOption(TInstallerOption::Update);
  const bool portable = HasOption(TInstallerOption::Portable);
  builder.SetHeader(u"PageSetup", u"LB1");
  builder.AddLine(Installer().DestPath());
  builder.SetHeader(u"PageSetup", u"Title");
  builder.AddLine(u"PageSetup", update ? u"CB1" : portable ? u"CB3" : u"CB2");
  // A backup is made only before an update: promising one otherwise would mislead.
  if (update && !HasOption(TInstallerOption::NoBackup)) builder.AddLine(u"PageSetup", u"CB4");
  std::u16string found;
  // Warns when a fresh install meets an existing one: either the destination's settings carry a
  // version or, for a non-portable run, an earlier installation is found elsewhere.
  if (!update && (ProductInfo().GetInstalledVersion() >= 1 ||
                  (!portable && TProductInfoVexal::FindInstallation(found)))) {
    builder.SetHeader(u"PageSetup", u"Title");
    builder.AddLine(u"PageSetup", u"W3");
  }
}
