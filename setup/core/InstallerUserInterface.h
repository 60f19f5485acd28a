#pragma once
// What the entry needs of the wizard's unit. It fills these in while the
// program starts, as the product registers ProductInfoClass; a program built
// without the wizard leaves them empty.
#include <functional>
#include <string>

class TInstaller;

struct TInstallerUserInterface {
  // Prepares the platform's application object (the main form on the taskbar).
  std::function<void()> InitializeApplication;
  // The language dialog: the chosen entry of LanguageFiles, empty for English.
  std::function<std::u16string(TInstaller&)> ChooseLanguage;
  // Creates the main window and runs the message loop until it closes.
  std::function<void(TInstaller&)> RunWizard;
};

TInstallerUserInterface& InstallerUserInterface();

// The language step of the start: English with the chosen language over it,
// asked through ChooseLanguage when there is a choice and no Auto.
void InitializeInstallerLanguages(TInstaller& installer);
