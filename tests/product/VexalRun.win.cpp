/*
 * Lets a test run TProductInfoVexal with an action list of its choosing. The constructor swaps the
 * global product-information factory for TChosenActionsProductInfo, and the destructor releases
 * the installer before putting the saved factory back. Make builds a fresh TInstaller over an
 * in-memory setup package holding the script and language files, plus the test's product files.
 * RunActions publishes its list through a file-level pointer only while Start(true) runs.
 */
#include "tests/product/VexalRun.h"

#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "setup/core/package/SetupPackageBuilder.h"
#include "setup/core/package/SetupPackageReader.h"

namespace {
std::unique_ptr<TSetupPackageReader> MakePackage(const TVexalTestFiles& files) {
  TSetupPackageBuilder builder(kSetupPackageSeed);
  for (const auto& [name, bytes] : files) {
    TRukMemoryStream entry;
    entry.WriteBuffer(bytes.data(), bytes.size());
    entry.SetPosition(0);
    builder.Add(entry, name);
  }
  TRukMemoryStream package;
  builder.Commit(package, 1);
  package.SetPosition(0);
  return std::make_unique<TSetupPackageReader>(package);
}

// Actions listed by the test instead of the product's own list.
const std::vector<TInstallerActionClass>* chosenActions = nullptr;

class TChosenActionsProductInfo : public TProductInfoVexal {
 public:
  using TProductInfoVexal::TProductInfoVexal;
  void PopulateActions(const TInstallerActionProc& add) const override {
    // With no list published, as outside RunActions, the product's own actions are added.
    if (!chosenActions) return TProductInfoVexal::PopulateActions(add);
    for (TInstallerActionClass action : *chosenActions) add(action);
  }
};

// The same text serves as both English.lng and Russian.lng, so a run created with either language
// finds these keys.
const char kLanguage[] =
    "[Common]\r\nA1=Packing\r\nA3=Deleting\r\nA4=Copying\r\nA5=Updating\r\nA7=Uninstaller\r\n"
    "E3=Cannot create folder %s\r\n"
    "[PageSetup]\r\nTitle=Type\r\nLB1=Folder\r\nCB1=Update\r\nCB2=Normal\r\nCB3=Portable\r\nCB4=Backup\r\n"
    "W3=Installed already\r\n";
}  // namespace

TVexalTestRun::TVexalTestRun(std::string components, TVexalTestFiles productFiles)
    : destination(folder.Path + u"Dest\\"), components_(std::move(components)), productFiles_(std::move(productFiles)) {
  saved_ = ProductInfoClass;
  ProductInfoClass = [](const IInstallerRun& run) -> std::unique_ptr<TInstallerProductInfo> {
    return std::make_unique<TChosenActionsProductInfo>(run);
  };
}

TVexalTestRun::~TVexalTestRun() {
  installer.reset();
  ProductInfoClass = saved_;
}

TInstaller& TVexalTestRun::Create(const std::u16string& switches, const std::u16string& language) {
  // For example, a destination ending in "\Dest\" with switches "/SILENT" gives /AUTO="...\Dest\"
  // /SILENT. The quotes keep a destination with blanks in one argument.
  return Make(u"/AUTO=\"" + destination + u"\" " + switches, language);
}

TInstaller& TVexalTestRun::CreateInteractive(const std::u16string& language) {
  // With no switches the destination is set on the run directly, as the page would set it.
  Make(u"", language).SetDestPath(destination);
  return *installer;
}

TInstaller& TVexalTestRun::Make(const std::u16string& parameters, const std::u16string& language) {
  std::string script =
      "<installer><product><Settings>"
      "<Setting name=\"ProductName\" value=\"" + rukToUtf8(kTestProductName) + "\"/>"
      "<Setting name=\"ProductVersion\" value=\"5.40\"/>"
      "<Setting name=\"ProductVersionId\" value=\"5400\"/>"
      "</Settings>" + components_ + "</product></installer>";
  TVexalTestFiles setup{{u"Install.xml", script}, {u"English.lng", kLanguage}, {u"Russian.lng", kLanguage}};
  TInstallerServices services = TInstallerServices::Standard();
  // The files are captured by value, so the resources do not depend on the test's maps once Make
  // returns.
  services.CreateResources = [setup, product = productFiles_](const IInstallerRun& run) {
    return std::make_unique<TInstallerResources>(run, MakePackage(setup), MakePackage(product));
  };
  // The old run is released before the new one is made, so two runs never exist at once.
  installer.reset();
  installer = std::make_unique<TInstaller>(parameters, services);
  installer->Resources().InitializeLanguages(language);
  return *installer;
}

void TVexalTestRun::RunActions(std::vector<TInstallerActionClass> actions) {
  // The pointer refers to the local vector, which is valid only while Start(true) runs and waits.
  // It is reset afterwards so later runs fall back to the product's list.
  chosenActions = &actions;
  installer->Start(true);
  chosenActions = nullptr;
}

void TVexalTestRun::WriteInstalledSettings(int version, const std::string& more) const {
  TOsTestFolder::WriteFile(destination + u"Vexal.ini",
                           "[System]\r\nVersion=" + std::to_string(version) + "\r\n" + more);
}

std::u16string TVexalTestRun::FirstError() const {
  if (installer->Errors().Empty()) return {};
  const std::u16string& entry = installer->Errors()[0];
  // Cuts at the first "\r\n-----", where the worker's call stack begins. Without that mark find
  // returns npos and the whole entry is kept.
  return entry.substr(0, entry.find(u"\r\n-----"));
}
