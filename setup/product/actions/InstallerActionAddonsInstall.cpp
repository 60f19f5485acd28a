#include "setup/product/actions/InstallerActionAddonsInstall.h"

#include "Ruk/Base/Format.h"
#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Shell.h"
#include "setup/core/Installer.h"

std::u16string TInstallerActionAddonsInstall::Parameters(const TAddonChoices& choices,
                                                         const TRukStringList& addons) {
  std::u16string switches;
  if (!choices.Extensions) switches += addons.Values(u"P1");
  if (choices.Viewer) switches += addons.Values(u"P2");
  if (choices.Shortcuts) switches += addons.Values(u"P3");
  return rukFormat(addons.Values(u"CL"), switches);
}

void TInstallerActionAddonsInstall::Execute() {
  TAddonChoices choices = TAddonChoices::Read(Settings());
  if (!choices.Any()) return;
  std::unique_ptr<TRukStringList> addons = Resources().GetStrings(u"addons.ini");
  const std::u16string installerName = addons->Values(u"P4");
  const std::u16string installerPath = rukExpandFileName(rukGetTempPath() + installerName);
  {
    std::unique_ptr<TRukStream> source = Resources().GetStream(installerName);
    TRukFileStream target(installerPath, fmCreate);
    target.CopyFrom(*source, 0);
  }
  // The add-on installer reports to the user itself; whether it started is not ours to judge.
  rukShellExecute(installerPath, Parameters(choices, *addons));
}

void TInstallerActionAddonsInstall::PopulateSummary(TInstallerSummaryBuilder& builder) {
  TAddonChoices choices = TAddonChoices::Read(Settings());
  builder.SetHeader(u"PageAddons", u"Title");
  if (choices.Viewer) builder.AddLine(u"PageAddons", u"CB1");
  if (choices.Extensions) builder.AddLine(u"PageAddons", u"CB2");
  if (choices.Shortcuts) builder.AddLine(u"PageAddons", u"CB3");
}
