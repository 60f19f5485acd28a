/*
 * Runs the packed add-on installer and waits for it, or stops waiting on cancel or time-out.
 * addons.ini supplies the installer's resource name and the switch texts; the settings supply the
 * user's choices.
 */
#include "setup/product/actions/InstallerActionAddonsInstall.h"

#include "Ruk/Base/Format.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/Installer.h"
#include "setup/core/TempProgram.h"

namespace {
// A silent add-on installer that has not ended by then waits for someone.
constexpr DWORD kAddonRunLimit = 30 * 60 * 1000;
}  // namespace

std::u16string TInstallerActionAddonsInstall::Parameters(const TAddonChoices& choices,
                                                         const TRukStringList& addons) {
  std::u16string switches;
  // Extensions adds its switch when it is not chosen, unlike the other two.
  if (!choices.Extensions) switches += addons.Values(u"P1");
  if (choices.Viewer) switches += addons.Values(u"P2");
  if (choices.Shortcuts) switches += addons.Values(u"P3");
  return rukFormat(addons.Values(u"CL"), switches);
}

// A manual-reset event that starts unset: once Cancel sets it, this wait and any later one return
// at once.
TInstallerActionAddonsInstall::TInstallerActionAddonsInstall()
    : cancelEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

void TInstallerActionAddonsInstall::Execute() {
  TAddonChoices choices = TAddonChoices::Read(Settings());
  // Nothing is unpacked when no add-on was chosen.
  if (!choices.Any()) return;
  std::unique_ptr<TRukStringList> addons = Resources().GetStrings(u"addons.ini");
  const std::u16string installerName = addons->Values(u"P4");
  std::unique_ptr<TRukStream> source = Resources().GetStream(installerName);
  TInstallerTempProgram installer(rukGetTempPath(), u"Addon-");
  installer.AddFile(rukExtractFileName(installerName), *source);
  // The add-on installer reports to the user itself; whether it started is not ours to judge.
  TRukHandle process = installer.Start(Parameters(choices, *addons));
  if (!process) return;
  const HANDLE waits[] = {process.Get(), cancelEvent_.Get()};
  // Index 0 is the process. Cancel, the 30-minute limit or a failed wait leave it possibly
  // running, so its files are kept until restart instead of being deleted under it.
  if (WaitForMultipleObjects(2, waits, FALSE, kAddonRunLimit) != WAIT_OBJECT_0) installer.KeepUntilRestart();
}

void TInstallerActionAddonsInstall::Cancel() { SetEvent(cancelEvent_.Get()); }

void TInstallerActionAddonsInstall::PopulateSummary(TInstallerSummaryBuilder& builder) {
  TAddonChoices choices = TAddonChoices::Read(Settings());
  builder.SetHeader(u"PageAddons", u"Title");
  if (choices.Viewer) builder.AddLine(u"PageAddons", u"CB1");
  if (choices.Extensions) builder.AddLine(u"PageAddons", u"CB2");
  if (choices.Shortcuts) builder.AddLine(u"PageAddons", u"CB3");
}
