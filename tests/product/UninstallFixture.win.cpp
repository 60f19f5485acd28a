/*
 * Builds an uninstall run in memory. SetUp swaps the global product-information factory for one
 * that adds no actions or pages and reports installedVersion as the installed version, and it
 * points VEXAL_STANDIN_LOG at a file in the scratch folder. MakeRun creates a TInstaller whose
 * resources are two packages, one with the script and an English language file and one with only
 * Uninstall.ini, and sets the destination. TearDown releases the installer before it restores the
 * saved factory and clears the variable.
 */
#include "tests/product/UninstallFixture.h"

#include <windows.h>

#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "setup/core/package/SetupPackage.h"
#include "setup/core/package/SetupPackageBuilder.h"
#include "setup/core/package/SetupPackageReader.h"
#include "tests/support/TestPaths.h"

namespace {
using TFiles = std::vector<std::pair<std::u16string, std::string>>;

// Packs each name and its bytes into a package and returns a reader over it. Each entry stream,
// and then the finished package, is rewound before being read, so reading starts at their first
// byte.
std::unique_ptr<TSetupPackageReader> MakePackage(const TFiles& files) {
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

class TUninstallProductInfo : public TInstallerProductInfo {
 public:
  using TInstallerProductInfo::TInstallerProductInfo;
  bool CanUpdate() const override { return false; }
  bool IsPortable() const override { return false; }
  // Reads the fixture's static value. Tests set it before MakeRun, and SetUp resets it to 0 for
  // each test.
  int GetInstalledVersion() const override { return UninstallTest::installedVersion; }
  void LoadInstalledInfo() override {}
  void PopulateActions(const TInstallerActionProc&) const override {}
  void PopulatePages(const TInstallerPageProc&) const override {}
};

const char kScript[] =
    "<installer><setup/><product><Settings>"
    "<Setting name=\"ProductName\" value=\"Vexal\"/>"
    "<Setting name=\"Publisher\" value=\"Vexal Team\"/>"
    "<Setting name=\"ProductVersion\" value=\"5.40\"/>"
    "<Setting name=\"ProductVersionId\" value=\"5400\"/>"
    "</Settings></product></installer>";
}  // namespace

void UninstallTest::SetUp() {
  // Kept so TearDown can put the original factory back.
  savedProductInfo_ = ProductInfoClass;
  ProductInfoClass = [](const IInstallerRun& run) -> std::unique_ptr<TInstallerProductInfo> {
    return std::make_unique<TUninstallProductInfo>(run);
  };
  installedVersion = 0;
  destination = folder.Path + u"Vexal Dest\\";
  rukForceDirectories(destination);
  log_ = folder.Path + u"standins.log";
  // Programs started from now on inherit this variable, so the programs that PlaceStandin copies
  // in write to log_, where StandinLog reads it back.
  SetEnvironmentVariableW(L"VEXAL_STANDIN_LOG", rukW(log_));
}

void UninstallTest::TearDown() {
  // The run goes before the factory it was created with is restored.
  installer.reset();
  SetEnvironmentVariableW(L"VEXAL_STANDIN_LOG", nullptr);
  ProductInfoClass = savedProductInfo_;
}

TInstaller& UninstallTest::MakeRun(const std::string& uninstallIni, const std::u16string& switches) {
  installer.reset();  // one run at a time
  TInstallerServices services = TInstallerServices::Standard();
  // The ini text is captured by value, so the lambda does not depend on the caller's string once
  // MakeRun returns.
  services.CreateResources = [uninstallIni](const IInstallerRun& run) {
    return std::make_unique<TInstallerResources>(
        run, MakePackage({{u"Install.xml", kScript}, {u"English.lng", "[Common]\r\nA9=Removing the player\r\n"}}),
        MakePackage({{u"Uninstall.ini", uninstallIni}}));
  };
  installer = std::make_unique<TInstaller>(switches, services);
  installer->Resources().InitializeLanguages(u"English.lng");
  installer->SetDestPath(destination);
  return *installer;
}

void UninstallTest::RunActions() { installer->Start(true); }

// For example, entries {"a", "b"} give "[Uninstall]\r\nCount=2\r\n0=a\r\n1=b\r\n", and an empty
// list gives Count=0 with no keys.
std::string UninstallTest::UninstallIni(std::initializer_list<const char*> entries) {
  std::string text = "[Uninstall]\r\nCount=" + std::to_string(entries.size()) + "\r\n";
  int i = 0;
  for (const char* entry : entries) text += std::to_string(i++) + "=" + entry + "\r\n";
  return text;
}

void UninstallTest::PlaceStandin(const std::string& built, const std::u16string& relative) const {
  std::u16string target = destination + relative;
  // Creates the target's parent folders first, so nested targets like "System\vexal_menu64.dll"
  // can be copied.
  ASSERT_TRUE(rukForceFileDirectories(target));
  ASSERT_TRUE(rukCopyFile(TestBinaryPath("product-standins/" + built), target, false)) << rukToUtf8(target);
}

std::string UninstallTest::StandinLog() const { return TOsTestFolder::ReadFile(log_); }

void UninstallTest::Write(const std::u16string& relative, const std::string& text) const {
  ASSERT_TRUE(TOsTestFolder::WriteFile(destination + relative, text)) << rukToUtf8(relative);
}
