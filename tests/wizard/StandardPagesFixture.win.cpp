/*
 * Builds a wizard run for page tests. The constructor swaps the global product info class for one
 * that reports no earlier installation and no pages and offers the action list the test chose. It
 * builds the in-memory setup package and gives the installer services that count worker threads
 * and record started files instead of running them. The destructor drops the installer before
 * restoring the saved class. Pages are shown in one shared window that is created on first use and
 * then kept, and pumping runs the message queue either for a few fixed rounds or until a condition
 * holds.
 */
#include "tests/wizard/StandardPagesFixture.h"

#include "Ruk/Base/Win/Handles.h"
#include "Ruk/UI/Win/Application.h"
#include "setup/core/InstallerThread.h"
#include "tests/wizard/WizardRun.h"
#include "tests/support/FakeInstallerThread.h"
#include "tests/support/WaitFor.h"

namespace {
const char kLicense[] = "{\\rtf1\\ansi The license terms of the test product.\\par}";

const char kLanguage[] =
    "[File]\r\nName=English\r\nFamily=EN\r\n"
    "[Common]\r\nCaption=$NAME Setup\r\nE4=Setup was cancelled.\r\n"
    "E6=Setup closes $NAME when the installation begins.\r\n"
    "[PageWelcome]\r\nTitle=Welcome\r\nL1=Welcome to $NAME\r\nL2=This wizard installs $NAME.\r\n"
    "[PageLicense]\r\nTitle=License\r\nL1=I accept the terms\r\n"
    "[PageReadyToInstall]\r\nTitle=Ready\r\n"
    "[PageInstall]\r\nL1=Preparing the installation...\r\n"
    "[PageUninstall]\r\nL1=Preparing to uninstall...\r\n"
    "[PageFinish]\r\nL1=$NAME is ready\r\nL2=Setup has installed $NAME.\r\nL3=Visit the home page\r\n"
    "E1=Setup failed\r\nE2=$NAME could not be installed.\r\n"
    "Vexal.exe=Start $NAME now\r\nReadMe.txt=Show the release notes\r\n"
    "[PageUninstallFinish]\r\nL1=$NAME has been removed\r\nL2=Removed.\r\n"
    "E1=Uninstall failed\r\nE2=$NAME could not be removed.\r\n";

std::string Script(const TPageRunSetup& setup) {
  std::string license = setup.WithLicense ? "<license><File name=\"License_EN.rtf\" lang-family=\"EN\"/></license>" : "";
  return "<installer><setup>" + license +
         "</setup><product><Settings>"
         "<Setting name=\"ProductName\" value=\"Vexal\"/>"
         "<Setting name=\"ProductVersion\" value=\"5.40\"/>"
         "<Setting name=\"ProductVersionId\" value=\"5400\"/>"
         "<Setting name=\"HomePage\" value=\"https://vexal.example/\"/>"
         "</Settings>" +
         setup.ProductGroups + "</product></installer>";
}

// The product's answers; class references cannot carry state, so the action
// list of the run being built is kept here.
std::vector<TInstallerActionClass> runActions;

// Reports no installed version, no update and no portable mode, so pages act as on a fresh
// machine; each instance copies runActions when it is built, so it sees the list of the run being
// constructed.
class TPageTestProductInfo : public TInstallerProductInfo {
 public:
  using TInstallerProductInfo::TInstallerProductInfo;
  bool CanUpdate() const override { return false; }
  bool IsPortable() const override { return false; }
  int GetInstalledVersion() const override { return 0; }
  void LoadInstalledInfo() override {}
  void PopulateActions(const TInstallerActionProc& add) const override {
    for (TInstallerActionClass action : actions_) add(action);
  }
  void PopulatePages(const TInstallerPageProc&) const override {}

 private:
  std::vector<TInstallerActionClass> actions_ = runActions;
};

}  // namespace

TPageTestRun::TPageTestRun(TPageRunSetup setup) : savedProductInfoClass_(ProductInfoClass) {
  TRukApplication::Instance().Initialize();
  // Stored before the installer is created, so any product info built for this run copies this
  // test's actions.
  runActions = setup.Actions;
  ProductInfoClass = [](const IInstallerRun& run) -> std::unique_ptr<TInstallerProductInfo> {
    return std::make_unique<TPageTestProductInfo>(run);
  };
  TTestPackageFiles setupFiles{{u"Install.xml", Script(setup)},
                               {u"English.lng", kLanguage + setup.ExtraLanguage},
                               {u"wizard_light.png", SolidBitmap(188, 435, kWizardLight)},
                               {u"wizard_dark.png", SolidBitmap(188, 435, kWizardDark)},
                               {u"License_EN.rtf", kLicense}};
  // An extra file whose name is already listed replaces the built-in one, e.g. a test's own
  // English.lng.
  for (const auto& [name, bytes] : setup.ExtraSetupFiles) setupFiles[name] = bytes;
  TInstallerServices services;
  services.CreateResources = [setupFiles](const IInstallerRun& run) {
    return std::make_unique<TInstallerResources>(run, MakeTestSetupPackage(setupFiles), MakeTestSetupPackage({}));
  };
  // Each thread request is counted and gets a fake thread running the test's Work; the lambda
  // captures this, and the destructor drops the installer first so it never outlives the run.
  services.CreateThread = [this, work = setup.Work](TInstaller& installer) {
    ++threadsCreated_;
    return std::make_unique<TFakeInstallerThread>(installer, work);
  };
  // Files started as user are only recorded for Executed and never run.
  services.ExecuteAsUser = [this](const std::u16string& file) { executed_.push_back(file); };
  installer_ = std::make_unique<TInstaller>(u"", services);
  installer_->Resources().InitializeLanguages(setup.Language);
}

// The static form is sized and shown only while it has no handle, so later runs reuse the window
// already shown.
TRukForm& TPageTestRun::Window() {
  static TRukForm window;
  if (!window.HandleAllocated()) {
    window.SetClientSize(640, 480);
    window.Show();
  }
  return window;
}

// The installer, whose services capture this, is dropped while the swapped product info class is
// still in place.
TPageTestRun::~TPageTestRun() {
  installer_.reset();
  ProductInfoClass = savedProductInfoClass_;
}

// Prepare runs before the page becomes visible, so its first paint already shows the prepared
// state; the pump lets that paint happen.
void TPageTestRun::Activate(TInstallerCustomPage& page) {
  page.SetParent(&Window());
  page.SetBounds(0, 0, 640, 436);
  page.Prepare();
  page.SetVisible(true);
  Pump();
}

void TPageTestRun::Deactivate(TInstallerCustomPage& page) {
  page.SetVisible(false);
  page.SetParent(nullptr);
}

// Three rounds with 10 ms pauses, about 30 ms in all, so messages posted while others are handled
// also get dispatched.
void TPageTestRun::Pump() {
  for (int i = 0; i < 3; ++i) {
    TRukApplication::Instance().ProcessMessages();
    Sleep(10);
  }
}

// WaitFor sets the time limit; each poll processes messages first so the condition sees their
// effects.
bool TPageTestRun::PumpUntil(const std::function<bool()>& done) {
  return WaitFor([&] {
    TRukApplication::Instance().ProcessMessages();
    return done();
  });
}

// Registers on construction and unregisters on destruction, so a counter must not outlive the
// installer it listens to.
TNotifyCounter::TNotifyCounter(TInstaller& installer) : installer_(installer) { installer_.AddListener(this); }
TNotifyCounter::~TNotifyCounter() { installer_.RemoveListener(this); }
