#pragma once
// The user's integration and add-on choices as the install actions read them
// from the run's settings, with the defaults of an unattended run.
#include "Ruk/Base/FileFormats/INI.h"

struct TIntegrationChoices {
  bool IntegrateToWindows = true;
  bool RegisterContextMenu = true;
  bool AssociateWithFiles = true;
  bool ShortcutDesktop = true;
  bool ShortcutStartMenu = true;

  // A portable installation gets no shortcuts unless they were chosen.
  static TIntegrationChoices Read(const TRukIniFile& settings, bool portable);
};

struct TAddonChoices {
  bool Viewer = false;
  bool Extensions = false;
  bool Shortcuts = false;

  bool Any() const { return Viewer || Extensions || Shortcuts; }
  static TAddonChoices Read(const TRukIniFile& settings);
};
