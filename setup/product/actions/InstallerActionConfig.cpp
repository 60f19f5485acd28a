/*
 * Rewrites the System section of the destination's settings file and carries the Integration
 * choices into it.
 */
#include "setup/product/actions/InstallerActionConfig.h"

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/Format.h"
#include "setup/core/Installer.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/product/ProductInfoVexal.h"

void TInstallerActionConfig::Execute() {
  SetStatusText(GetCommonString(u"A6"));
  const std::u16string fileName = Installer().DestPath() + u"Vexal.ini";
  TRukIniFile config(fileName);
  // Replaces the file's Integration section with the run's, as the user last chose.
  CopyIniSection(Settings(), config, u"Integration");
  // Only what this version knows belongs in "System".
  config.EraseSection(u"System");
  // These keys are what LoadInstalledInfo later reads back: UserMode for IsPortable, Version for
  // GetInstalledVersion.
  config.WriteBool(u"System", u"UserMode", !Installer().HasOption(TInstallerOption::Portable));
  config.WriteString(u"System", u"DefaultLang", Resources().LanguageName() + u".lng");
  config.WriteInteger(u"System", u"Version", ProductInfo().GetVersionId());
  if (!config.UpdateFile()) throw EInstallerInstallError(rukFormat(u"Cannot write file \"%s\"", fileName));
}
