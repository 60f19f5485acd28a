#pragma once
// Turns the destination into a clean target before the files are written:
// packs the earlier installation and its profiles into a backup archive,
// runs the update tasks, and deletes what the new version replaces or no
// longer needs, then the folders that became empty.
#include <memory>
#include <string>

#include "Ruk/Base/ObjectList.h"
#include "Ruk/Base/Win/ConfinedTree.h"
#include "setup/core/actions/InstallerAction.h"
#include "setup/core/portable/InstallerOptions.h"
#include "setup/product/ProfileInfo.h"
#include "setup/product/tasks/InstallerUpdateTask.h"

class TInstallerFileList;
class TRukPrivateSecurity;
class TRukStringList;

class TInstallerActionPrepare : public TInstallerAction {
 public:
  static std::unique_ptr<TInstallerAction> Create() { return std::make_unique<TInstallerActionPrepare>(); }

  void Execute() override;
  void PopulateSummary(TInstallerSummaryBuilder& builder) override;

  // The first two steps of Execute: the profiles to migrate and the update tasks.
  void PopulateProfiles();
  void CreateUpdateTasks();
  const TInstallerProfileInfoList& Profiles() const { return profiles_; }
  const TRukObjectList<TInstallerUpdateTask>& Tasks() const { return tasks_; }
  // The archive this run wrote; empty when none.
  const std::u16string& ArchiveFileName() const { return archive_; }

 private:
  static bool HasOption(TInstallerOption option);
  void CreateTrees();
  void CreateBackupFolder(const std::u16string& folder, TRukPrivateSecurity& rights) const;
  TRukHandle OpenForBackup(const std::u16string& fileName) const;
  void BackupFiles(TRukStringList& deletion);
  void CreateBackup(const TInstallerFileList& files);
  void ExcludeKeptFiles(TRukStringList& deletion) const;
  void AddOldBackups(TRukStringList& deletion) const;
  void AddObsoleteFiles(TRukStringList& deletion) const;
  void AddScriptFiles(TRukStringList& deletion) const;
  void RunUpdateTasks(TRukStringList& deletion);
  void DeleteFiles(TRukStringList& deletion) const;
  void ReportProgress();

  TInstallerProfileInfoList profiles_;
  TRukObjectList<TInstallerUpdateTask> tasks_;
  int steps_ = 0;
  int stepsTotal_ = 0;
  std::u16string archive_;
  // What this run may change: the destination, each profile's old and new
  // folder (each within its user's own folder) and the system folder.
  TRukConfinedTrees trees_;
  const TRukConfinedTree* destination_ = nullptr;
};

// The backup folder of a destination.
std::u16string BackupFolder(const std::u16string& destination);
