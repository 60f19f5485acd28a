/*
 * Reads the integration and add-on choices from the run's settings; a missing key gets the default
 * of an unattended run.
 */
#include "setup/product/actions/IntegrationChoices.h"

TIntegrationChoices TIntegrationChoices::Read(const TRukIniFile& settings, bool portable) {
  constexpr std::u16string_view section = u"Integration";
  TIntegrationChoices choices;
  choices.IntegrateToWindows = settings.ReadBool(section, u"IntegrateToWindows", true);
  choices.RegisterContextMenu = settings.ReadBool(section, u"RegisterContextMenu", true);
  choices.AssociateWithFiles = settings.ReadBool(section, u"AssociateWithFiles", true);
  // For a portable run a missing key means no shortcut, while a key written by the user wins
  // either way.
  choices.ShortcutDesktop = settings.ReadBool(section, u"ShortcutDesktop", !portable);
  choices.ShortcutStartMenu = settings.ReadBool(section, u"ShortcutStartMenu", !portable);
  return choices;
}

TAddonChoices TAddonChoices::Read(const TRukIniFile& settings) {
  constexpr std::u16string_view section = u"Common";
  TAddonChoices choices;
  // Add-ons stay off unless the settings turn them on.
  choices.Viewer = settings.ReadBool(section, u"AddonsViewer", false);
  choices.Extensions = settings.ReadBool(section, u"AddonsExtensions", false);
  choices.Shortcuts = settings.ReadBool(section, u"AddonsShortcuts", false);
  return choices;
}
