/*
 * Creates the install script's shortcuts, but only those whose name holds a folder macro the user
 * chose on the integration page. Execute rebuilds the list of allowed macros from the settings
 * before it walks the script, so HandleEntry and IsAllowedPlace depend on it running first.
 * PopulateSummary reads the same choices to list them on the summary page.
 */
#include "setup/product/actions/InstallerActionShortcuts.h"

#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Common.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Shell.h"
#include "setup/core/Installer.h"
#include "setup/product/actions/IntegrationChoices.h"

namespace {
TIntegrationChoices ChosenIntegration(TInstaller& installer) {
  return TIntegrationChoices::Read(installer.Settings(), installer.HasOption(TInstallerOption::Portable));
}
}  // namespace

// The check can be replaced by the caller; a null pointer falls back to the real system test.
TInstallerActionShortcuts::TInstallerActionShortcuts(TSystemCheck isWin8OrLater)
    : isWin8OrLater_(isWin8OrLater ? isWin8OrLater : &IsWin8OrLater) {}

void TInstallerActionShortcuts::Execute() {
  SetStatusText(GetCommonString(u"A2"));
  TIntegrationChoices choices = ChosenIntegration(Installer());
  // Cleared so that a second run does not keep a macro the user has since turned off.
  FFolderMacros.Clear();
  if (choices.ShortcutDesktop) FFolderMacros.Add(u"$DESKTOP");
  if (choices.ShortcutStartMenu) FFolderMacros.Add(u"$STARTMENU");

  const TInstallerScriptGroup& shortcuts = Script().Shortcuts();
  const size_t count = shortcuts.Count();
  for (size_t i = 0; i < count; ++i) {
    HandleEntry(shortcuts.Items(i));
    // With 4 entries the progress goes 25, 50, 75, 100; with none the loop is skipped, so there is
    // no division by zero.
    SetProgress(static_cast<int>((i + 1) * 100 / count));
  }
}

bool TInstallerActionShortcuts::IsAllowedPlace(const std::u16string& name) const {
  // The macros are stored upper-case, so "$Desktop\Player.lnk" matches "$DESKTOP"; the macro may
  // stand anywhere in the name.
  std::u16string upper = rukUpperCase(name);
  for (size_t i = 0; i < FFolderMacros.Count(); ++i)
    if (upper.find(FFolderMacros[i]) != std::u16string::npos) return true;
  return false;
}

void TInstallerActionShortcuts::HandleEntry(const TInstallerScriptFile& entry) {
  if (!IsAllowedPlace(entry.Name)) return;
  const std::u16string targetText = entry.GetSourceName();
  // Newer start menus list only programs; a shortcut to a document would
  // clutter them.
  if (isWin8OrLater_() && !rukIsFileExtInList(u"*.exe;", rukExtractFileExt(targetText))) return;

  const std::u16string linkFile = Resources().ExpandPath(entry.Name);
  // If the shortcut's folder cannot be created, the entry is skipped without an error.
  if (!rukForceFileDirectories(linkFile)) return;
  const std::u16string target = Resources().ExpandPath(targetText);
  // A shortcut that already leads there is left as the user may have set it up.
  if (rukFileExists(linkFile) && rukShellGetLinkTarget(linkFile) == target) return;
  rukShellCreateLink(linkFile, target);
}

void TInstallerActionShortcuts::PopulateSummary(TInstallerSummaryBuilder& builder) {
  TIntegrationChoices choices = ChosenIntegration(Installer());
  builder.SetHeader(u"PageIntegration", u"LB1");
  if (choices.ShortcutDesktop) builder.AddLine(u"PageIntegration", u"CB1");
  if (choices.ShortcutStartMenu) builder.AddLine(u"PageIntegration", u"CB2");
}
