#pragma once
// Everything setup carries with it: the SETUP and PRODUCT packages, the
// install script, the language texts, and the folders that the script's
// macros name.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/Format.h"
#include "Ruk/Base/StringList.h"
#include "setup/core/InstallerRun.h"
#include "setup/core/package/SetupPackageReader.h"
#include "setup/core/portable/InstallScript.h"
#include "setup/core/portable/SummaryBuilder.h"

class TRukPicture;
class TRukStream;

class TInstallerResources : public IInstallerStrings {
 public:
  // The packages of the running program: "SETUP" from its RT_RCDATA
  // resources, and "PRODUCT" from them too, or, when the program is named
  // Uninstall.exe (any case), from the Uninstall.dat beside it.
  static std::unique_ptr<TInstallerResources> CreateForModule(const IInstallerRun& run,
                                                              HMODULE module = nullptr);
  // The same for a module loaded from `programPath` (tests load a built
  // setup.exe as data).
  static std::unique_ptr<TInstallerResources> CreateForProgram(const IInstallerRun& run, HMODULE module,
                                                               const std::u16string& programPath);
  // Reads Install.xml and the list of language files from the packages
  // given; fails when Install.xml is in neither.
  TInstallerResources(const IInstallerRun& run, std::unique_ptr<TSetupPackageReader> setupPackage,
                      std::unique_ptr<TSetupPackageReader> productPackage);

  // A new stream positioned at 0, from the product package if it holds the
  // name, else from the setup package; EInstallerInstallError otherwise.
  // Safe to call from the worker and the main thread at once.
  std::unique_ptr<TRukStream> GetStream(std::u16string_view fileName) const;
  std::unique_ptr<TRukStringList> GetStrings(std::u16string_view fileName) const;
  // A new picture decoded from GetStream(fileName); ERukException when the
  // bytes are no picture. The engine itself draws nothing and stays clear of
  // the component library: this one operation is defined with the wizard
  // (setup/ui/ResourcesImage.cpp), whose callers have the picture class.
  std::unique_ptr<TRukPicture> GetImage(std::u16string_view fileName) const;
  // The setup package's own file of that name, or null (the language list
  // offers only what it can open).
  std::unique_ptr<TRukStream> FindSetupStream(std::u16string_view fileName) const;
  bool ProductPackageHas(std::u16string_view fileName) const;

  // English first, then `languageFile` (an entry of LanguageFiles) laid over
  // it: its keys replace the English ones, keys only English has stay.
  void InitializeLanguages(std::u16string_view languageFile);
  // Without asking: the language of DefaultLanguageFile for the user's
  // display language. (The language dialog asks when there is a window.)
  void InitializeLanguages();
  // The language file that setup takes without asking: the one matching the
  // user's display language, else English (United States), else the first by
  // display name; "English.lng" when no language file can be read.
  std::u16string DefaultLanguageFile(int uiLanguage) const;

  std::u16string GetString(std::u16string_view section, std::u16string_view key) const override;
  // GetString("Common", key) used as a format string.
  template <typename... Args>
  std::u16string FormatString(std::u16string_view key, const Args&... args) const {
    return rukFormat(GetString(u"Common", key), args...);
  }
  // "File"/"Family" of the language, "EN" when absent.
  std::u16string GetLanguageFamily() const;
  // The license text of the language's family, else the English one; null
  // when the script has neither.
  std::unique_ptr<TRukStream> GetLicenseStream() const;

  // Line breaks ("\n" as two characters) and the path macros.
  std::u16string ExpandMacros(std::u16string_view text) const;
  // The path macros only, then the path is cleaned: a script path such as
  // "$DEST\System\nvdec.dll" names a file in the folder System.
  std::u16string ExpandPath(std::u16string_view text) const;

  const TInstallerScript& Script() const { return script_; }
  const TRukIniFile& Language() const { return language_; }
  const std::u16string& LanguageName() const { return languageName_; }
  // Names of the setup package's ".lng" files in logical order.
  const TRukStringList& LanguageFiles() const { return languageFiles_; }

  // Folders with a trailing delimiter.
  const std::u16string& CommonDesktopPath() const { return commonDesktop_; }
  const std::u16string& ProgramFilesPath() const { return programFiles_; }
  const std::u16string& ProgramFilesX86Path() const { return programFilesX86_; }
  const std::u16string& CommonProgramsPath() const { return commonPrograms_; }

 private:
  std::u16string Expand(std::u16string_view text, bool lineBreaks) const;
  void FillLanguageFiles();
  void ReadFolders();

  const IInstallerRun& run_;
  TRukIniFile language_;
  std::u16string languageName_;
  TRukStringList languageFiles_;
  std::unique_ptr<TSetupPackageReader> productPackage_;
  std::unique_ptr<TSetupPackageReader> setupPackage_;
  std::u16string commonDesktop_;
  std::u16string programFiles_;
  std::u16string programFilesX86_;
  std::u16string commonPrograms_;
  TInstallerScript script_;
  // The worker and the main thread both read the packages.
  mutable std::mutex packageLock_;
};
