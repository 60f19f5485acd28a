/*
 * Builds an installer over in-memory setup packages for tests that run single actions. The
 * constructor swaps the global ProductInfoClass factory for TActionRunProductInfo. It adds a
 * generated Install.xml and an English language file to the given files. The destructor destroys
 * the installer and then puts the saved factory back, so runs that overlap must end in the reverse
 * order of their creation.
 */
#include "tests/product/ActionRun.h"

#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "setup/core/actions/InstallerAction.h"
#include "setup/core/package/SetupPackageBuilder.h"
#include "setup/core/package/SetupPackageReader.h"

namespace {
// Each entry stream and the finished package are rewound to position 0 after writing, so the
// builder and the reader start at their first byte.
std::unique_ptr<TSetupPackageReader> MakePackage(const TActionRunFiles& files) {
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

// Answers from the script alone; the tests execute their actions themselves.
class TActionRunProductInfo : public TInstallerProductInfo {
 public:
  using TInstallerProductInfo::TInstallerProductInfo;
  bool CanUpdate() const override { return false; }
  bool IsPortable() const override { return false; }
  int GetInstalledVersion() const override { return 0; }
  void LoadInstalledInfo() override {}
  void PopulateActions(const TInstallerActionProc&) const override {}
  void PopulatePages(const TInstallerPageProc&) const override {}
};

const char kLanguage[] =
    "[Common]\r\nA2=Creating shortcuts\r\nA6=Writing settings\r\nA8=Closing the player\r\n"
    "[PageAddons]\r\nTitle=Add-ons\r\nCB1=Viewer\r\nCB2=Extensions\r\nCB3=Shortcuts\r\n"
    "[PageIntegration]\r\nLB1=Shortcuts\r\nLB2=Integration\r\nCB1=Desktop\r\nCB2=Start menu\r\n"
    "CB3=Associate\r\nCB4=Integrate\r\nCB5=Context menu\r\n";
}  // namespace

TActionRun::TActionRun(const std::u16string& switches, const std::string& scriptExtra,
                       const TActionRunFiles& setupFiles)
    : destination(folder.Path + u"Vexal Dest\\") {
  saved_ = ProductInfoClass;
  ProductInfoClass = [](const IInstallerRun& run) -> std::unique_ptr<TInstallerProductInfo> {
    return std::make_unique<TActionRunProductInfo>(run);
  };
  TActionRunFiles setup = setupFiles;
  // Any Install.xml among setupFiles is replaced, and scriptExtra lands after Settings inside
  // product.
  setup[u"Install.xml"] =
      "<installer><product><Settings>"
      "<Setting name=\"ProductName\" value=\"Vexal Action Test\"/>"
      "<Setting name=\"ProductVersion\" value=\"5.40\"/>"
      "<Setting name=\"ProductVersionId\" value=\"5400\"/>"
      "</Settings>" + scriptExtra + "</product></installer>";
  setup[u"English.lng"] = kLanguage;
  TInstallerServices services = TInstallerServices::Standard();
  // setup is captured by copy, so the files outlive the constructor; each call packs a fresh main
  // package and an empty second one.
  services.CreateResources = [setup](const IInstallerRun& run) {
    return std::make_unique<TInstallerResources>(run, MakePackage(setup), MakePackage({}));
  };
  std::u16string line = switches;
  // For example, /AUTO /PORTABLE becomes /AUTO="<folder>Vexal Dest\" /PORTABLE. Index 5 is just
  // past /AUTO, and the quotes hold the destination's blank together.
  if (line.starts_with(u"/AUTO")) line.insert(5, u"=\"" + destination + u"\"");
  installer_ = std::make_unique<TInstaller>(line, services);
  installer_->Resources().InitializeLanguages(u"English.lng");
}

TActionRun::~TActionRun() {
  installer_.reset();
  ProductInfoClass = saved_;
}

std::u16string TActionRun::Summary(TInstallerAction& action) {
  TInstallerSummaryBuilder builder(installer_->Resources());
  action.PopulateSummary(builder);
  return builder.ToString();
}
