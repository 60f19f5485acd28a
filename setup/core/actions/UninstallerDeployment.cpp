/*
 * Deploys the uninstaller. It copies the running program to Uninstall.exe in the destination and
 * builds an INI from the run's settings plus a numbered list of installed paths. That INI is
 * packed as Uninstall.dat. Unless the run is portable, the program is then registered.
 */
#include "setup/core/actions/UninstallerDeployment.h"

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "setup/core/ApplicationRepository.h"
#include "setup/core/Installer.h"
#include "setup/core/actions/InstallerFileOperations.h"
#include "setup/core/package/SetupPackage.h"
#include "setup/core/package/SetupPackageBuilder.h"

namespace {
constexpr char16_t kSection[] = u"Uninstall";
constexpr int kDataCompressionLevel = 4;

void AddEntry(TInstaller& installer, TRukIniFile& ini, const std::u16string& name) {
  std::u16string path = installer.Resources().ExpandPath(name);
  const std::u16string& destination = installer.DestPath();
  // The prefix is compared ignoring case. With destination "c:\app\", "C:\App\bin\a.dll" becomes
  // "bin\a.dll", and paths elsewhere stay absolute.
  if (!destination.empty() && path.size() >= destination.size() &&
      rukSameText(std::u16string_view(path).substr(0, destination.size()), destination))
    path.erase(0, destination.size());
  // Keys are "0", "1", …, and Count holds the next index: with Count 2 this writes key "2" and
  // sets Count to 3.
  int count = ini.ReadInteger(kSection, u"Count", 0);
  ini.WriteString(kSection, rukIntToStr(count), path);
  ini.WriteInteger(kSection, u"Count", count + 1);
}

void WriteDataFile(const TRukIniFile& ini, const std::u16string& dataFile) {
  TRukMemoryStream text;
  ini.SaveToStream(text);
  text.SetPosition(0);
  // Built with the program's seed, so the program's package reader can open it.
  TSetupPackageBuilder builder(kSetupPackageSeed);
  builder.Add(text, u"Uninstall.ini");
  builder.SaveToFile(dataFile, kDataCompressionLevel);
}
}  // namespace

void BuildUninstallIni(TInstaller& installer, const std::vector<const TInstallerScriptFile*>& files,
                       const std::u16string& dataFile, const std::u16string& uninstaller, TRukIniFile& ini) {
  ini.Assign(installer.Settings());
  // The settings may carry an old Uninstall section; erasing it makes the numbering start at 0.
  ini.EraseSection(kSection);
  for (const TInstallerScriptFile* file : files) AddEntry(installer, ini, file->Name);
  AddEntry(installer, ini, dataFile);
  AddEntry(installer, ini, uninstaller);
}

void DeployUninstaller(TInstaller& installer, const std::vector<const TInstallerScriptFile*>& files) {
  std::u16string uninstaller = installer.DestPath() + u"Uninstall.exe";
  std::u16string dataFile = rukChangeFileExt(uninstaller, u".dat");
  // The copy comes first, so a failed copy throws before any data file or registration exists.
  CopyFileOrFail(rukGetModuleFileName(), uninstaller);
  TRukIniFile ini;
  BuildUninstallIni(installer, files, dataFile, uninstaller, ini);
  WriteDataFile(ini, dataFile);
  // A portable install keeps both files but is not registered.
  if (installer.HasOption(TInstallerOption::Portable)) return;
  TInstallerProductInfo& product = installer.ProductInfo();
  TInstallerApplicationRepository::Register(product.GetName(), uninstaller, product.GetVersionNo(),
                                            product.GetPublisher(), product.GetHomePage());
}
