/*
 * Builds the installer that the wizard tests drive. The constructor swaps the global product-info
 * factory for one that lists the pages held in a file-level vector, and packs a script, an English
 * language file and optional one-colour bitmaps into in-memory packages. It also replaces the
 * thread and run-as-user services with fakes that report back to the TWizardRun. The fake worker
 * waits for ReleaseWorker or a stop request, posts progress, records any error and posts the
 * finish. The destructor destroys the installer before restoring the saved factory.
 */
#include "tests/wizard/WizardRun.h"

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Handles.h"
#include "setup/core/InstallerThread.h"
#include "setup/core/Resources.h"
#include "tests/support/FakeInstallerThread.h"
#include "tests/support/TestPackage.h"
#include "tests/support/WaitFor.h"

namespace {
// Read by TPagesProductInfo, whose factory lambda captures nothing; each TWizardRun overwrites it,
// so only the pages of the most recently constructed run are listed.
std::vector<TInstallerPageClass> productPages;

class TPagesProductInfo : public TInstallerProductInfo {
 public:
  using TInstallerProductInfo::TInstallerProductInfo;
  std::u16string GetDefaultPath() const override { return u"C:\\Wizard Test\\"; }
  bool CanUpdate() const override { return false; }
  bool IsPortable() const override { return false; }
  int GetInstalledVersion() const override { return 0; }
  void LoadInstalledInfo() override {}
  void PopulateActions(const TInstallerActionProc&) const override {}
  void PopulatePages(const TInstallerPageProc& add) const override {
    for (TInstallerPageClass page : productPages) add(page);
  }
};


const char kScript[] =
    "<installer><product><Settings>"
    "<Setting name=\"ProductName\" value=\"Vexal Test\"/>"
    "<Setting name=\"ProductVersion\" value=\"5.40\"/>"
    "<Setting name=\"ProductVersionId\" value=\"5400\"/>"
    "<Setting name=\"BuildDate\" value=\"2026-11-30\"/>"
    "</Settings><Actions><File name=\"$DEST\\Vexal.exe\"/></Actions></product></installer>";

const char kEnglish[] =
    "[File]\r\nName=English\r\n"
    "[Common]\r\nCaption=Wizard Test Setup\r\nbNext=Next >\r\nbBack=< Back\r\nbInstall=Install\r\n"
    "bUninstall=Uninstall\r\nbFinish=Finish\r\nQM=Quit setup?\r\nE4=Cancelled.\r\n"
    "lBrowse=Pick a folder\r\nlNewFolder=Fresh folder\r\nlOk=Okay\r\nlCancel=Abort\r\n";
}  // namespace

// Rows are padded to a multiple of four bytes: width 5 gives 15 bytes rounded up to 16, while
// width 188 gives 564, already aligned. For 640 by 53, bfOffBits is 14 + 40 = 54 and bfSize is 54
// + 1920 × 53 = 101814.
std::string SolidBitmap(int width, int height, COLORREF color) {
  const int stride = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + stride * height;
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  std::string row(stride, '\0');
  // Pixels are stored blue, green, red, and the padding stays zero; since every row is equal, the
  // bottom-up order of a positive height does not matter.
  for (int x = 0; x < width; ++x) {
    row[x * 3] = static_cast<char>(GetBValue(color));
    row[x * 3 + 1] = static_cast<char>(GetGValue(color));
    row[x * 3 + 2] = static_cast<char>(GetRValue(color));
  }
  for (int y = 0; y < height; ++y) bytes += row;
  return bytes;
}

TWizardRun::TWizardRun(TWizardRunOptions options) : savedClass_(ProductInfoClass) {
  productPages = options.pages;
  ProductInfoClass = [](const IInstallerRun& run) -> std::unique_ptr<TInstallerProductInfo> {
    return std::make_unique<TPagesProductInfo>(run);
  };
  TTestPackageFiles setup{{u"Install.xml", kScript}, {u"English.lng", kEnglish + options.extraLanguage}};
  if (options.withPictures) {
    setup[u"header.png"] = SolidBitmap(640, 53, kHeaderLight);
    setup[u"header_dark.png"] = SolidBitmap(640, 53, kHeaderDark);
    setup[u"wizard_light.png"] = SolidBitmap(188, 435, kWizardLight);
    setup[u"wizard_dark.png"] = SolidBitmap(188, 435, kWizardDark);
  }
  TTestPackageFiles product;
  if (options.uninstall) product[u"Uninstall.ini"] = "[Actions]\r\n";
  TInstallerServices services;
  // Copies the file maps into the lambda so they outlive this constructor; each call builds fresh
  // packages from them.
  services.CreateResources = [=](const IInstallerRun& run) {
    return std::make_unique<TInstallerResources>(run, MakeTestSetupPackage(setup), MakeTestSetupPackage(product));
  };
  services.CreateThread = [this](TInstaller& installer) {
    ++workersStarted;
    auto work = [this](TInstaller& installer, const std::atomic<bool>& stop) {
      WaitFor([&] { return released_ || stop; });
      // Overall and action percent are packed as high and low 16 bits: 50 gives 50 × 65536 + 50 =
      // 3276850, then 100. A stop cuts the loop short and makes the finish carry 1 instead of 0.
      for (int percent = 50; percent <= 100 && !stop; percent += 50) {
        installer.PostNotify(incProgress, percent * 65536 + percent);
        installer.PostNotify(incRepaint, 0);
      }
      if (!error.empty()) installer.Errors().Add(error);
      installer.PostNotify(incFinished, stop ? 1 : 0);
    };
    return std::make_unique<TFakeInstallerThread>(installer, work);
  };
  services.ExecuteAsUser = [this](const std::u16string& file) { executed.push_back(file); };
  installer_ = std::make_unique<TInstaller>(options.parameters, services);
  installer_->Resources().InitializeLanguages(u"English.lng");
}

// The installer goes first, while the test factory is still installed and the members captured by
// its services still exist.
TWizardRun::~TWizardRun() {
  installer_.reset();
  ProductInfoClass = savedClass_;
}
