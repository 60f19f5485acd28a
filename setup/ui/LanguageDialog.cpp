/*
 * Fills the library's language dialog from setup's package. EnumLangs loads each language file the
 * package can open and adds it under its index in LanguageFiles; ChooseInstallerLanguage maps the
 * chosen index back to that file's name. The registration at the end hands this to the installer's
 * user interface as its language step.
 */
#include "setup/ui/LanguageDialog.h"

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/Streams.h"
#include "Ruk/UI/Win/Application.h"
#include "setup/core/Installer.h"
#include "setup/core/InstallerUserInterface.h"
#include "setup/core/Resources.h"
#include "setup/ui/WindowRequirement.h"

TInstallerLanguageDialog::TInstallerLanguageDialog(const TInstallerResources& resources, int uiLanguage)
    : resources_(resources) {
  Populate(uiLanguage);
}

// Files that the setup package cannot give are left out.
void TInstallerLanguageDialog::EnumLangs(TRukIniFile& document, const TAddProc& add) {
  // The identifier is the index in this list, not a count of added files, so skipped files leave
  // gaps and the index still maps back.
  const TRukStringList& files = resources_.LanguageFiles();
  for (size_t i = 0; i < files.Count(); ++i) {
    std::unique_ptr<TRukStream> stream = resources_.FindSetupStream(files[i]);
    if (!stream) continue;
    // One document is reused; each file is loaded into it before add is called for it.
    document.LoadFromStream(*stream);
    add(static_cast<intptr_t>(i));
  }
}

// The dialog has only OK, so how its modal loop ended does not matter.
std::u16string ChooseInstallerLanguage(const TInstallerResources& resources, int uiLanguage) {
  TRukApplication::Instance().Initialize();
  TInstallerLanguageDialog dialog(resources, uiLanguage);
  // A dialog that cannot get a window throws here instead of returning as if nothing were chosen.
  RequireWindowHandle(dialog, u"the language dialog");
  dialog.ShowModal();
  const intptr_t chosen = dialog.SelectedIdentifier();
  // A negative identifier means no selection and falls back to English.lng.
  return chosen < 0 ? u"English.lng" : resources.LanguageFiles()[static_cast<size_t>(chosen)];
}

namespace {
[[maybe_unused]] const bool kRegistered = [] {
  InstallerUserInterface().ChooseLanguage = [](TInstaller& installer) {
    // The user's default UI language is used as the preselection.
    return ChooseInstallerLanguage(installer.Resources());
  };
  return true;
}();
}  // namespace
