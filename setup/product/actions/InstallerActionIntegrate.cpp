/*
 * Turns the user's integration choices into helper switches and runs the helper once, waiting for
 * it to end. The summary lists the same choices.
 */
#include "setup/product/actions/InstallerActionIntegrate.h"

#include "Ruk/Base/Win/Common.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/Installer.h"
#include "setup/core/actions/InstallerFileOperations.h"
#include "setup/product/ElevatorCommand.h"

namespace {
TIntegrationChoices ChosenIntegration(TInstaller& installer) {
  return TIntegrationChoices::Read(installer.Settings(), installer.HasOption(TInstallerOption::Portable));
}
}  // namespace

std::u16string TInstallerActionIntegrate::Switches(const TIntegrationChoices& choices, bool win8OrLater,
                                                   bool autoMode) {
  std::u16string switches;
  // Example: all three choices on Windows 8 in an interactive run give " /REG=L1 /REG=D1 /REG=R1
  // /REG=M1 /REG=R2 /REG_UI".
  if (choices.IntegrateToWindows) switches += u" /REG=L1 /REG=D1 /REG=R1";
  if (choices.RegisterContextMenu) switches += u" /REG=M1";
  if (choices.AssociateWithFiles) {
    switches += u" /REG=R2";
    if (win8OrLater && !autoMode) switches += u" /REG_UI";
  }
  return switches;
}

void TInstallerActionIntegrate::Execute() {
  const std::u16string& dest = Installer().DestPath();
  // Without the helper in the destination, integration is skipped silently.
  if (!rukFileExists(ElevatorPath(dest))) return;
  std::u16string switches =
      Switches(ChosenIntegration(Installer()), IsWin8OrLater(), Installer().HasOption(TInstallerOption::Auto));
  // The helper's own success is its business: nothing is reported.
  if (!switches.empty()) RunAndWait(ElevatorCommandLine(dest, switches));
}

// Reads the choices afresh from the settings, so the summary matches what Execute will pass.
void TInstallerActionIntegrate::PopulateSummary(TInstallerSummaryBuilder& builder) {
  TIntegrationChoices choices = ChosenIntegration(Installer());
  builder.SetHeader(u"PageIntegration", u"LB2");
  if (choices.IntegrateToWindows) builder.AddLine(u"PageIntegration", u"CB4");
  if (choices.RegisterContextMenu) builder.AddLine(u"PageIntegration", u"CB5");
  if (choices.AssociateWithFiles) builder.AddLine(u"PageIntegration", u"CB3");
}
