#include "setup/core/actions/InstallerAction.h"

#include "Ruk/Base/Format.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/Installer.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/core/actions/InstallerExtractHelper.h"

void TInstallerAction::Run() {
  Execute();
  SetProgress(100);
}

void TInstallerAction::SetProgress(int value) {
  if (progress_.exchange(value) == value) return;
  if (onProgress_) onProgress_(*this);
}

TInstaller& TInstallerAction::Installer() {
  TInstaller* installer = TInstaller::Current();
  if (!installer) throw EInstallerGeneralError(u"There is no setup run");
  return *installer;
}

TInstallerProductInfo& TInstallerAction::ProductInfo() { return Installer().ProductInfo(); }
TInstallerResources& TInstallerAction::Resources() { return Installer().Resources(); }
TRukIniFile& TInstallerAction::Settings() { return Installer().Settings(); }
const TInstallerScript& TInstallerAction::Script() { return Resources().Script(); }

std::u16string TInstallerAction::GetString(std::u16string_view section, std::u16string_view key) {
  return Resources().GetString(section, key);
}

std::u16string TInstallerAction::GetCommonString(std::u16string_view key) { return GetString(u"Common", key); }

void TInstallerAction::SetStatusText(const std::u16string& text) { Installer().PostText(4, text); }

void TInstallerAction::ExtractFile(const TInstallerScriptFile& scriptFile) {
  TInstallerExtractHelper().Extract(scriptFile);
}

void TInstallerAction::ForceFolder(const std::u16string& folder) { TInstallerExtractHelper::ForceFolder(folder); }
