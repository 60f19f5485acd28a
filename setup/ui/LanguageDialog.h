#pragma once
// The language step of setup: the language files of the SETUP package offered
// by their own names and flags.
#include <windows.h>

#include <string>

#include "Ruk/UI/Win/Dialogs/LanguageDialog.h"

class TInstallerResources;

class TInstallerLanguageDialog : public TRukCustomLanguageDialog {
 public:
  // Identifiers are indexes of the resources' LanguageFiles.
  explicit TInstallerLanguageDialog(const TInstallerResources& resources,
                                    int uiLanguage = GetUserDefaultUILanguage());

 protected:
  void EnumLangs(TRukIniFile& document, const TAddProc& add) override;

 private:
  const TInstallerResources& resources_;
};

// Shows the dialog and returns the chosen entry of LanguageFiles, or
// "English.lng" when nothing is chosen.
std::u16string ChooseInstallerLanguage(const TInstallerResources& resources,
                                       int uiLanguage = GetUserDefaultUILanguage());
