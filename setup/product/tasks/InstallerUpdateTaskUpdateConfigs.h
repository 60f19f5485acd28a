#pragma once
// Migrates one profile to the new version: copies it to where the new
// version keeps it, keeps that folder off the deletion list, renames the
// settings files whose names changed and marks obsolete ones for deletion.
#include "setup/product/ProfileInfo.h"
#include "setup/product/tasks/InstallerUpdateTask.h"

class TInstallerUpdateTaskUpdateConfigs : public TInstallerUpdateTask {
 public:
  // `profile` is not owned and must outlive the task.
  explicit TInstallerUpdateTaskUpdateConfigs(TInstallerProfileInfo& profile) : profile_(profile) {}

  void Execute(TRukStringList& deletionList) override;
  const TInstallerProfileInfo& Profile() const { return profile_; }

 private:
  TInstallerProfileInfo& profile_;
};
