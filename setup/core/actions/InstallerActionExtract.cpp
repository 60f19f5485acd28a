/*
 * Collects the script's component files that match the chosen language family and writes them one
 * by one, raising progress as it goes. It then passes the same list to the uninstaller deployment,
 * which records those entries.
 */
#include "setup/core/actions/InstallerActionExtract.h"

#include <vector>

#include "setup/core/Installer.h"
#include "setup/core/actions/UninstallerDeployment.h"

namespace {
std::vector<const TInstallerScriptFile*> FilesOfFamily(const TInstallerScriptGroup& components,
                                                       const std::u16string& family) {
  std::vector<const TInstallerScriptFile*> files;
  files.reserve(512);
  for (const TInstallerScriptFile& file : components)
    if (file.MatchesFamily(family)) files.push_back(&file);
  return files;
}
}  // namespace

void TInstallerActionExtract::Execute() {
  SetStatusText(GetCommonString(u"A4"));
  std::vector<const TInstallerScriptFile*> files = FilesOfFamily(Script().Components(), Resources().GetLanguageFamily());
  const size_t count = files.size();
  // With 4 files the progress goes 25, 50, 75, 100. With none, the loop does nothing and Run still
  // sets 100.
  for (size_t i = 0; i < count; ++i) {
    // Set before the file is written: the last file is written at 100.
    SetProgress(static_cast<int>(static_cast<double>(i + 1) * 100.0 / static_cast<double>(count)));
    ExtractFile(*files[i]);
  }
  SetStatusText(GetCommonString(u"A7"));
  DeployUninstaller(Installer(), files);
}
