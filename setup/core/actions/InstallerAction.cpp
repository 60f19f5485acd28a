/*
 * Runs an action and reports its progress changes. It also gives actions and update steps static
 * access to the current run's services through TInstaller::Current(). Every accessor goes through
 * Installer(), so any of them throws EInstallerGeneralError when no run exists.
 */
#include "setup/core/actions/InstallerAction.h"

#include "Ruk/Base/Format.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/Installer.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/core/actions/InstallerExtractHelper.h"

void TInstallerAction::Run() {
  Execute();
  // Forcing 100 afterwards counts an action that never reported as done in the overall mean. If
  // Execute throws, 100 is never set.
  SetProgress(100);
}

void TInstallerAction::SetProgress(int value) {
  // exchange returns the old value, so the handler fires only on a real change: 50 then 50
  // notifies once.
  if (progress_.exchange(value) == value) return;
  if (onProgress_) onProgress_(*this);
}

TInstaller& TInstallerPersistent::Installer() {
  TInstaller* installer = TInstaller::Current();
  if (!installer) throw EInstallerGeneralError(u"There is no setup run");
  return *installer;
}

const std::u16string& TInstallerPersistent::DestPath() { return Installer().DestPath(); }
TInstallerProductInfo& TInstallerPersistent::ProductInfo() { return Installer().ProductInfo(); }
TInstallerResources& TInstallerPersistent::Resources() { return Installer().Resources(); }
TRukIniFile& TInstallerPersistent::Settings() { return Installer().Settings(); }
const TInstallerScript& TInstallerPersistent::Script() { return Resources().Script(); }

std::u16string TInstallerPersistent::GetString(std::u16string_view section, std::u16string_view key) {
  return Resources().GetString(section, key);
}

std::u16string TInstallerPersistent::GetCommonString(std::u16string_view key) { return GetString(u"Common", key); }

void TInstallerPersistent::SetStatusText(const std::u16string& text) { Installer().PostText(4, text); }

void TInstallerPersistent::ExtractFile(const TInstallerScriptFile& scriptFile) {
  // A fresh helper per file starts with an empty staged_, so one file's restart staging never
  // carries over to the next.
  TInstallerExtractHelper().Extract(scriptFile);
}

void TInstallerPersistent::ForceFolder(const std::u16string& folder) { TInstallerExtractHelper::ForceFolder(folder); }
