/*
 * Answers the engine's questions about the player for one setup run, and registers itself as the
 * product during static initialization. LoadInstalledInfo reads the destination's settings file
 * into settings_, and CanUpdate, IsPortable and GetInstalledVersion then query it, so they see
 * only what the last load found. Actions and pages come from the rules in VexalRunRules, fed with
 * the RunFacts of the current run and mapped to classes by the two switch functions.
 */
#include "setup/product/ProductInfoVexal.h"

#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Win/Common.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/ApplicationRepository.h"
#include "setup/core/Installer.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/core/actions/InstallerActionExtract.h"
#include "setup/product/actions/InstallerActionAddonsInstall.h"
#include "setup/product/actions/InstallerActionCloseApplications.h"
#include "setup/product/actions/InstallerActionConfig.h"
#include "setup/product/actions/InstallerActionIntegrate.h"
#include "setup/product/actions/InstallerActionPrepare.h"
#include "setup/product/actions/InstallerActionShortcuts.h"
#include "setup/product/actions/InstallerActionUninstallFiles.h"
#include "setup/product/actions/InstallerActionUninstallIntegration.h"
#include "setup/product/actions/InstallerActionUpdateShellCache.h"
#include "setup/product/pages/InstallerPageAddons.h"
#include "setup/product/pages/InstallerPageIntegration.h"
#include "setup/product/pages/InstallerPageSetup.h"
#include "setup/product/pages/InstallerPageUninstallParams.h"
#include "setup/ui/pages/InstallerCustomPage.h"
#include "setup/ui/pages/InstallerPageLicense.h"
#include "setup/ui/pages/InstallerPageReadyToInstall.h"
#include "setup/ui/pages/InstallerPageWelcome.h"

namespace {
// The name that the player kept its settings under before version 4.
constexpr char16_t kSettingsFile[] = u"Vexal.ini";
constexpr char16_t kOldSettingsFile[] = u"Vexal3.ini";

// The run being executed; this throws rather than return null, so callers need no check.
TInstaller& RunObject() {
  TInstaller* installer = TInstaller::Current();
  if (!installer) throw EInstallerGeneralError(u"There is no setup run");
  return *installer;
}

// Derives a folder from the image path of the process that owns the first window of `windowClass`.
// No window, an unreadable image, or an image path without a folder all give false.
bool FindRunningPlayer(const std::u16string& windowClass, std::u16string& folder) {
  HWND window = rukFindWindow(windowClass);
  std::u16string image;
  if (!window || !rukGetWindowProcessFileName(window, image) || image.empty()) return false;
  folder = rukExtractFilePath(image);
  return !folder.empty();
}

// Runs during static initialization of this file and points the engine's ProductInfoClass at this
// class's factory; the flag itself is never read.
[[maybe_unused]] const bool kRegistered = [] {
  ProductInfoClass = &TProductInfoVexal::Create;
  return true;
}();
}  // namespace

std::unique_ptr<TInstallerProductInfo> TProductInfoVexal::Create(const IInstallerRun& run) {
  return std::make_unique<TProductInfoVexal>(run);
}

// The sources are tried in order and the first hit wins: the current name, the old name, then a
// running player's window. `folder` is cleared first, so a failed search leaves it empty.
bool TProductInfoVexal::FindInstallation(std::u16string& folder, const TVexalInstallationProbe& probe) {
  folder.clear();
  std::u16string found;
  if (TInstallerApplicationRepository::FindInstallPath(probe.Name, found) ||
      TInstallerApplicationRepository::FindInstallPath(probe.OldName, found) ||
      FindRunningPlayer(probe.WindowClass, found)) {
    folder = rukIncludeTrailingPathDelimiter(found);
    return true;
  }
  return false;
}

std::u16string TProductInfoVexal::GetDefaultPath() const {
  std::u16string folder;
  // An existing installation's folder is proposed so that the run lands on it; otherwise the
  // engine's default is used.
  if (FindInstallation(folder)) return folder;
  return TInstallerProductInfo::GetDefaultPath();
}

// Version 0 (nothing loaded, or no Version key) is below kVexalOldestUpdatable, so nothing
// installed means no update.
bool TProductInfoVexal::CanUpdate() const { return VexalCanUpdate(GetInstalledVersion()); }

// A missing UserMode key counts as true, so only an explicit false makes the installation
// portable.
bool TProductInfoVexal::IsPortable() const { return !settings_.ReadBool(u"System", u"UserMode", true); }

int TProductInfoVexal::GetInstalledVersion() const { return settings_.ReadInteger(u"System", u"Version", 0); }

// Clears first, so a destination without a settings file does not keep the values of an earlier
// one; the current file name wins over the old one when both exist. The installed Integration
// section then replaces the run's, which becomes empty when the file had none.
void TProductInfoVexal::LoadInstalledInfo() {
  settings_.Clear();
  const std::u16string& destination = Run().DestPath();
  for (const char16_t* name : {kSettingsFile, kOldSettingsFile}) {
    if (!rukFileExists(destination + name)) continue;
    settings_.LoadFromFile(destination + name);
    break;
  }
  CopyIniSection(settings_, RunObject().Settings());
}

// Mode, options, language name and the Windows 10 check are the only inputs that VexalActions and
// VexalPages take.
TVexalRunFacts TProductInfoVexal::RunFacts() const {
  const TInstaller& run = RunObject();
  return {run.Mode(), run.Options(), run.Resources().LanguageName(), IsWin10OrLater()};
}

// Kinds with no class are dropped, so the run gets only built actions, in rule order.
void TProductInfoVexal::PopulateActions(const TInstallerActionProc& add) const {
  for (TVexalAction action : VexalActions(RunFacts()))
    if (TInstallerActionClass actionClass = VexalActionClass(action)) add(actionClass);
}

void TProductInfoVexal::PopulatePages(const TInstallerPageProc& add) const {
  for (TVexalPage page : VexalPages(RunFacts()))
    if (TInstallerPageClass pageClass = VexalPageClass(page)) add(pageClass);
}

TInstallerActionClass VexalActionClass(TVexalAction action) {
  switch (action) {
    case TVexalAction::CloseApplications: return &TInstallerActionCloseApplications::Create;
    case TVexalAction::Prepare: return &TInstallerActionPrepare::Create;
    case TVexalAction::AddonsInstall: return &TInstallerActionAddonsInstall::Create;
    case TVexalAction::Extract: return &TInstallerActionExtract::Create;
    case TVexalAction::Config: return &TInstallerActionConfig::Create;
    case TVexalAction::Integrate: return &TInstallerActionIntegrate::Create;
    case TVexalAction::Shortcuts: return &TInstallerActionShortcuts::Create;
    case TVexalAction::UpdateShellCache: return &TInstallerActionUpdateShellCache::Create;
    case TVexalAction::UninstallIntegration: return &TInstallerActionUninstallIntegration::Create;
    case TVexalAction::UninstallFiles: return &TInstallerActionUninstallFiles::Create;
    default: return nullptr;
  }
}

TInstallerPageClass VexalPageClass(TVexalPage page) {
  switch (page) {
    case TVexalPage::Welcome: return &CreateInstallerPage<TInstallerPageWelcome>;
    case TVexalPage::License: return &CreateInstallerPage<TInstallerPageLicense>;
    case TVexalPage::Setup: return &CreateInstallerPage<TInstallerPageSetup>;
    case TVexalPage::Addons: return &CreateInstallerPage<TInstallerPageAddons>;
    case TVexalPage::Integration: return &CreateInstallerPage<TInstallerPageIntegration>;
    case TVexalPage::ReadyToInstall: return &CreateInstallerPage<TInstallerPageReadyToInstall>;
    case TVexalPage::UninstallParams: return &CreateInstallerPage<TInstallerPageUninstallParams>;
    default: return nullptr;
  }
}

void CopyIniSection(const TRukIniFile& source, TRukIniFile& target, std::u16string_view section) {
  target.WriteSectionText(section, source.ReadSectionText(section));
}
