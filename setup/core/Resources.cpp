/*
 * Builds the installer's resources from two packages, SETUP and PRODUCT, and answers requests for
 * files, texts and expanded macros from them. The constructor reads Install.xml, collects the
 * setup package's language file names and reads the shell folders. GetString reads language_,
 * which InitializeLanguages fills by laying the chosen language over English. Name lookups try the
 * product package first and then the setup package, under packageLock_. Macro values are computed
 * again at each expansion, so they follow the run's current destination and product info.
 */
#include "setup/core/Resources.h"

#include <shlobj.h>

#include "Ruk/Base/FileFormats/IniText.h"
#include "Ruk/Base/MUI/LanguageList.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Shell.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/core/ProductInfo.h"
#include "setup/core/portable/MacroExpansion.h"

namespace {

// The base that every chosen language is merged onto, and the fallback when no language can be
// chosen.
constexpr std::u16string_view kEnglishFile = u"English.lng";
constexpr std::u16string_view kLanguageMask = u"*.lng;";

// Only the file name counts, in any case, so "D:\App\UNINSTALL.EXE" matches.
bool IsUninstallerProgram(const std::u16string& programPath) {
  return rukSameText(rukExtractFileName(programPath), u"Uninstall.exe");
}

}  // namespace

std::unique_ptr<TInstallerResources> TInstallerResources::CreateForModule(const IInstallerRun& run,
                                                                          HMODULE module) {
  // The module's own file path decides where the PRODUCT package comes from.
  return CreateForProgram(run, module, rukGetModuleFileName(module));
}

std::unique_ptr<TInstallerResources> TInstallerResources::CreateForProgram(const IInstallerRun& run, HMODULE module,
                                                                           const std::u16string& programPath) {
  auto setupPackage = std::make_unique<TSetupPackageReader>(module, u"SETUP");
  // For the uninstaller the product data is the file beside it: "C:\App\Uninstall.exe" reads
  // "C:\App\Uninstall.dat".
  auto productPackage = IsUninstallerProgram(programPath)
                            ? std::make_unique<TSetupPackageReader>(rukChangeFileExt(programPath, u".dat"))
                            : std::make_unique<TSetupPackageReader>(module, u"PRODUCT");
  return std::make_unique<TInstallerResources>(run, std::move(setupPackage), std::move(productPackage));
}

TInstallerResources::TInstallerResources(const IInstallerRun& run,
                                         std::unique_ptr<TSetupPackageReader> setupPackage,
                                         std::unique_ptr<TSetupPackageReader> productPackage)
    : run_(run), productPackage_(std::move(productPackage)), setupPackage_(std::move(setupPackage)) {
  // Through GetStream, so a product package copy of Install.xml wins over the setup one; when
  // neither has it, EInstallerInstallError leaves the constructor.
  script_.LoadFromStream(*GetStream(u"Install.xml"));
  FillLanguageFiles();
  ReadFolders();
}

void TInstallerResources::FillLanguageFiles() {
  const TSetupPackageFileTable& table = setupPackage_->FileTable();
  // Only the setup package is scanned, so a ".lng" file in the product package is never offered.
  for (int i = 0; i < table.Count(); ++i) {
    const std::u16string& name = table[i].Name;
    if (rukIsFileExtInList(kLanguageMask, rukExtractFileExt(name))) languageFiles_.Add(name);
  }
  languageFiles_.LogicalSort();
}

void TInstallerResources::ReadFolders() {
  commonDesktop_ = rukShellGetFolderPath(CSIDL_COMMON_DESKTOPDIRECTORY);
  programFiles_ = rukShellGetFolderPath(CSIDL_PROGRAM_FILES);
  // A 64-bit process is told only the 64-bit folder; the 32-bit one is its sibling.
  programFilesX86_ = rukIncludeTrailingPathDelimiter(rukExcludeTrailingPathDelimiter(programFiles_) + u" (x86)");
  commonPrograms_ = rukShellGetFolderPath(CSIDL_COMMON_PROGRAMS);
}

std::unique_ptr<TRukStream> TInstallerResources::GetStream(std::u16string_view fileName) const {
  std::unique_ptr<TRukMemoryStream> stream;
  {
    std::lock_guard lock(packageLock_);
    // Extract returns false when a package lacks the name; both tries happen under one lock, so
    // the worker and the main thread never read a package at the same time.
    if (!productPackage_->Extract(fileName, stream)) setupPackage_->Extract(fileName, stream);
  }
  if (!stream)
    throw EInstallerInstallError(rukFormat(u"Cannot locate \"%s\" file in setup archive", fileName));
  return stream;
}

std::unique_ptr<TRukStringList> TInstallerResources::GetStrings(std::u16string_view fileName) const {
  std::unique_ptr<TRukStream> stream = GetStream(fileName);
  // The whole stream is read into memory at once, sized by Size().
  std::string bytes(static_cast<size_t>(stream->Size()), '\0');
  stream->ReadBuffer(bytes.data(), bytes.size());
  TRukTextEncoding encoding = TRukTextEncoding::DefaultCodePage();
  auto list = std::make_unique<TRukStringList>();
  // SetText splits the decoded text into the list's lines.
  list->SetText(rukIniDecodeText(bytes, encoding));
  return list;
}

// Unlike GetStream it never looks in the product package and returns null instead of throwing.
std::unique_ptr<TRukStream> TInstallerResources::FindSetupStream(std::u16string_view fileName) const {
  std::unique_ptr<TRukMemoryStream> stream;
  std::lock_guard lock(packageLock_);
  setupPackage_->Extract(fileName, stream);
  return stream;
}

bool TInstallerResources::ProductPackageHas(std::u16string_view fileName) const {
  std::lock_guard lock(packageLock_);
  return productPackage_->Exists(fileName);
}

void TInstallerResources::InitializeLanguages(std::u16string_view languageFile) {
  language_.LoadFromStream(*GetStream(kEnglishFile));
  TRukIniFile chosen;
  chosen.LoadFromStream(*GetStream(languageFile));
  // "Deutsch.lng" gives the name "Deutsch".
  languageName_ = rukChangeFileExt(rukExtractFileName(languageFile), u"");
  // Merging with true lets the chosen file's keys replace English ones; choosing English.lng
  // itself leaves the texts unchanged.
  language_.Merge(chosen, true);
}

void TInstallerResources::InitializeLanguages() {
  // The user's display language id is matched against each file's "File"/"LangId".
  InitializeLanguages(DefaultLanguageFile(GetUserDefaultUILanguage()));
}

std::u16string TInstallerResources::DefaultLanguageFile(int uiLanguage) const {
  TRukLanguageList languages;
  // Files that FindSetupStream cannot open are skipped, so list positions differ from
  // languageFiles_ positions; each entry therefore carries its languageFiles_ index i as Data.
  for (size_t i = 0; i < languageFiles_.Count(); ++i) {
    std::unique_ptr<TRukStream> stream = FindSetupStream(languageFiles_[i]);
    if (!stream) continue;
    TRukIniFile file;
    file.LoadFromStream(*stream);
    languages.Add({file.ReadString(u"File", u"Name", u""), file.ReadInteger(u"File", u"LangId", 0),
                   static_cast<intptr_t>(i)});
  }
  const ptrdiff_t chosen = languages.DefaultIndex(uiLanguage);
  // A negative index, as with an empty list, falls back to English.lng; otherwise Data maps the
  // chosen entry back to its file name.
  return chosen < 0 ? std::u16string(kEnglishFile)
                    : languageFiles_[static_cast<size_t>(languages[static_cast<size_t>(chosen)].Data)];
}

std::u16string TInstallerResources::GetString(std::u16string_view section, std::u16string_view key) const {
  // A missing key gives empty text; line breaks and path macros are expanded.
  return ExpandMacros(language_.ReadString(section, key, u""));
}

std::u16string TInstallerResources::GetLanguageFamily() const {
  return language_.ReadString(u"File", u"Family", u"EN");
}

std::unique_ptr<TRukStream> TInstallerResources::GetLicenseStream() const {
  const TInstallerScriptFile* entry = script_.License().FindByFamily(GetLanguageFamily());
  // When neither the language's family nor English has a license entry, the caller gets null
  // rather than an exception.
  if (!entry) entry = script_.License().FindByFamily(u"EN");
  if (!entry) return nullptr;
  return GetStream(entry->Name);
}

std::u16string TInstallerResources::ExpandMacros(std::u16string_view text) const { return Expand(text, true); }

std::u16string TInstallerResources::ExpandPath(std::u16string_view text) const {
  // rukValidatePath runs after the macros are replaced, on the finished path.
  return rukValidatePath(Expand(text, false));
}

std::u16string TInstallerResources::Expand(std::u16string_view text, bool lineBreaks) const {
  // The table is rebuilt at every call and each value comes from a lambda, so $DEST and the
  // product's name and version are read at expansion time. With lineBreaks false the two-character
  // "\n" stays as it is, as paths need.
  const TInstallerMacro table[] = {
      {lineBreaks ? u"\\n" : u"", [] { return std::u16string(u"\r\n"); }},
      {u"$DEST", [this] { return run_.DestPath(); }},
      {u"$TEMP", [] { return rukGetTempPath(); }},
      {u"$LINK", [this] { return run_.ProductInfo().GetHomePage(); }},
      {u"$NAME", [this] { return run_.ProductInfo().GetName(); }},
      {u"$VERSION", [this] { return run_.ProductInfo().GetFullVersion(); }},
      {u"$DESKTOP", [this] { return commonDesktop_; }},
      {u"$STARTMENU", [this] { return commonPrograms_; }},
      {u"$PROGRAMS", [this] { return programFiles_; }},
  };
  return ExpandMacroTable(text, table);
}
