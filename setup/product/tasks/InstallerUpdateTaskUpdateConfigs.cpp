#include "setup/product/tasks/InstallerUpdateTaskUpdateConfigs.h"

#include <initializer_list>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Win/ConfinedTree.h"
#include "setup/core/ProductInfo.h"
#include "setup/product/SetupHelper.h"

namespace {
enum class TPlace { Destination, Profile };

// A rename when `to` is given, otherwise a file to delete.
struct TMigrationStep {
  TPlace place;
  const char16_t* from;
  const char16_t* to = nullptr;
};

struct TMigrationGroup {
  int below;  // applies to installed versions below this id
  bool ignoreErrors;
  std::initializer_list<TMigrationStep> steps;
};

const TMigrationGroup kMigration[] = {
    {4000,
     false,
     {{TPlace::Destination, u"Vexal3.ini", u"Vexal.ini"},
      {TPlace::Profile, u"Vexal3-cat.db", u"Vexal-cat.db"},
      {TPlace::Profile, u"vexal3_menu.ini", u"Vexal-ContextMenu.ini"},
      {TPlace::Profile, u"Vexal3.ini", u"Vexal.ini"},
      {TPlace::Profile, u"Vexal3ac.ini", u"Vexalac.ini"},
      {TPlace::Profile, u"Vexal3ate.ini", u"Vexalate.ini"},
      {TPlace::Profile, u"Vexal3-SkinLayout.ini"},
      {TPlace::Profile, u"Vexal3.bak"},
      {TPlace::Profile, u"Vexal3ac.bak"},
      {TPlace::Profile, u"Vexal3ate.bak"}}},
    {4500, false, {{TPlace::Destination, u"Skins\\Ember Dusk.vxs4"}, {TPlace::Destination, u"Skins\\Dusk Ember.vxs4"}}},
    {4600, false, {{TPlace::Profile, u"AlbumArts.db"}}},
    // Caches only: a failure here must not stop the update.
    {5020, true, {{TPlace::Profile, u"AlbumArtCache.db"}, {TPlace::Profile, u"AlbumArtsForURLs.db", u"AlbumArts.Custom.db"}}},
};

// Only a file really in the folder counts: a link, or a name that resolves
// elsewhere, is left as it is (and recorded).
void RunStep(const TMigrationStep& step, const TRukConfinedTree& folder, TRukStringList& deletionList) {
  const std::u16string from = folder.Root() + step.from;
  if (folder.Inspect(from) != TRukEntryKind::File) return;
  if (!step.to) {
    deletionList.Add(from);
  } else if (!folder.Rename(from, folder.Root() + step.to)) {
    rukRaiseLastOSError();
  }
}
}  // namespace

void TInstallerUpdateTaskUpdateConfigs::Execute(TRukStringList& deletionList) {
  // Both profile folders belong to the user, who may have made either a link.
  const TRukConfinedTree installedProfile(profile_.InstalledPath, profile_.Home);
  const TRukConfinedTree targetProfile(profile_.TargetPath, profile_.Home);
  const TRukConfinedTree destination(DestPath());
  TSetupHelper::CopyFolder(installedProfile, targetProfile, false);
  TSetupHelper::ExcludeFromList(deletionList, profile_.TargetPath);
  const int installed = ProductInfo().GetInstalledVersion();
  for (const TMigrationGroup& group : kMigration) {
    if (installed >= group.below) continue;
    try {
      for (const TMigrationStep& step : group.steps)
        RunStep(step, step.place == TPlace::Destination ? destination : targetProfile, deletionList);
    } catch (const ERukException&) {
      if (!group.ignoreErrors) throw;
    }
  }
}
