// Registers the wizard with the program's entry.
#include <windows.h>

#include "Ruk/Base/MUI/Localization.h"
#include "Ruk/UI/Skins/RootResourceCollection.h"
#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/Form.h"
#include "setup/core/InstallerUserInterface.h"
#include "setup/ui/InstallerForm.h"

namespace {
BOOL CALLBACK SendToForm(HWND window, LPARAM message) {
  if (TRukForm::FromHandle(window)) SendMessageW(window, static_cast<UINT>(message), 0, 0);
  return TRUE;
}

// The library's language change reaches every form of this thread.
void NotifyForms(uint32_t message) { EnumThreadWindows(GetCurrentThreadId(), &SendToForm, message); }

void InitializeWizardApplication() {
  TRukApplication::Instance().Initialize();
  // Before the first window: a damaged program stops with the cause instead
  // of drawing its windows without pictures.
  TRukRootResourceCollectionImpl::Instance().RequireSkins();
  TRukLocalization& localization = rukLocalization();
  if (!localization.NotifyWindows) localization.NotifyWindows = &NotifyForms;
}

void RunInstallerWizard(TInstaller& installer) {
  InitializeWizardApplication();
  TInstallerForm form(installer);
  TRukApplication::Instance().Run(form);
}

[[maybe_unused]] const bool kRegistered = [] {
  InstallerUserInterface().InitializeApplication = &InitializeWizardApplication;
  InstallerUserInterface().RunWizard = &RunInstallerWizard;
  return true;
}();
}  // namespace
