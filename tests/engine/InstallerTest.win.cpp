/*
 * Checks how TInstaller turns command-line switches into a mode, options and a destination, how it
 * reacts to later changes, and how it drives listeners, its worker thread and the script's
 * actions. SetUp swaps the product-info factory for TFakeProductInfo, whose answers come from the
 * global product record reset for each test, and TearDown restores the factory. Create wires the
 * run to in-memory setup and product packages, to a fake worker thread that runs the fixture's
 * work, and to an ExecuteAsUser that only records the file it was given.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Handles.h"
#include "setup/core/Installer.h"
#include "setup/core/InstallerExceptions.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/FakeInstallerThread.h"

namespace {
// What the product reports, per test.
struct TProductState {
  std::u16string defaultPath = u"D:\\Apps\\Vexal\\";
  std::u16string updatableFolder;  // CanUpdate there
  bool portableInstallation = false;
  int installedVersion = 0;
  std::vector<std::u16string> loadedFor;  // DestPath at each LoadInstalledInfo
};
// Global because the factory lambda captures nothing; SetUp resets it so no test sees another
// test's values.
TProductState product;

class TFakeProductInfo : public TInstallerProductInfo {
 public:
  using TInstallerProductInfo::TInstallerProductInfo;
  std::u16string GetDefaultPath() const override { return product.defaultPath; }
  bool CanUpdate() const override {
    // Updating is possible only at the one configured folder, compared with the run's destination
    // ignoring case; an empty folder disables it.
    return !product.updatableFolder.empty() && rukSameText(Run().DestPath(), product.updatableFolder);
  }
  bool IsPortable() const override { return product.portableInstallation; }
  int GetInstalledVersion() const override { return product.installedVersion; }
  // Each load is logged with the destination at that moment, letting tests count reloads and see
  // which path was used.
  void LoadInstalledInfo() override { product.loadedFor.push_back(Run().DestPath()); }
  void PopulateActions(const TInstallerActionProc&) const override {}
  void PopulatePages(const TInstallerPageProc&) const override {}
};


class TRecordingListener : public IInstallerNotify {
 public:
  TRecordingListener(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Notify(int code, intptr_t data) override {
    std::string entry = name_ + ":" + std::to_string(code);
    // Status-text data is decoded to its text and progress data is logged as the raw number, so
    // the log shows both.
    if (code == incStatusText) entry += ":" + rukToUtf8(InstallerNotifyText(data));
    if (code == incProgress) entry += ":" + std::to_string(data);
    log_.push_back(entry);
    // Runs inside delivery, letting a test unregister a listener or check which thread it is on.
    if (onNotify) onNotify();
  }
  std::function<void()> onNotify;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// Its one message is the text the cancel test expects to find appended to Errors.
const char kEnglish[] = "[Common]\r\nE4=Installation was cancelled by the user.\r\n";
const char kActions[] = "<Actions><File name=\"$DEST\\Vexal.exe\"/><File name=\"$DEST\\Docs\\ReadMe.txt\"/></Actions>";

class InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    product = TProductState();
    savedClass_ = ProductInfoClass;
    ProductInfoClass = [](const IInstallerRun& run) -> std::unique_ptr<TInstallerProductInfo> {
      return std::make_unique<TFakeProductInfo>(run);
    };
  }
  void TearDown() override { ProductInfoClass = savedClass_; }

  // Passing uninstaller puts Uninstall.ini in the product package, and with it the run reports
  // Uninstall mode.
  std::unique_ptr<TInstaller> Create(const std::u16string& parameters, bool uninstaller = false) {
    TInstallerServices services;
    TTestFiles setupFiles{{u"Install.xml", TestScript("Vexal", kActions)}, {u"English.lng", kEnglish}};
    TTestFiles productFiles;
    if (uninstaller) productFiles[u"Uninstall.ini"] = "[Actions]\r\n";
    services.CreateResources = [=](const IInstallerRun& run) {
      return std::make_unique<TInstallerResources>(run, MakeTestPackage(setupFiles), MakeTestPackage(productFiles));
    };
    // Counts created threads so a test can see that a second Start makes none; the thread runs
    // whatever work holds at that moment.
    services.CreateThread = [this](TInstaller& installer) {
      ++threadsCreated;
      return std::make_unique<TFakeInstallerThread>(installer, work);
    };
    services.ExecuteAsUser = [this](const std::u16string& file) { executed.push_back(file); };
    return std::make_unique<TInstaller>(parameters, services);
  }

  TFakeInstallerThread::TWork work = [](TInstaller&, const std::atomic<bool>&) {};
  int threadsCreated = 0;
  std::vector<std::u16string> executed;

 private:
  TInstallerProductInfoClass savedClass_ = nullptr;
};

TInstallerOptions Bits(std::initializer_list<TInstallerOption> options) {
  TInstallerOptions bits = 0;
  for (TInstallerOption option : options) bits |= InstallerOptionBit(option);
  return bits;
}
using O = TInstallerOption;
}  // namespace

TEST_F(InstallerTest, SwitchesDecideModeOptionsAndDestination) {
  product.updatableFolder = u"E:\\Old\\";
  // SILENT, NOBACKUP, RUN and PORTABLE are kept only with AUTO. An AUTO value becomes the
  // destination with a trailing delimiter, with quotes removed and the switch's case ignored.
  // UPDATE stays only where the product can update, and in that case SILENT and PORTABLE are not
  // kept.
  struct Case {
    const char16_t* parameters;
    TInstallerOptions options;
    const char16_t* destination;
  } cases[] = {
      {u"", Bits({}), u"D:\\Apps\\Vexal\\"},                    // wizard into the default folder
      {u"/SILENT", Bits({}), u"D:\\Apps\\Vexal\\"},             // SILENT needs AUTO
      {u"/AUTO", Bits({O::Auto}), u"D:\\Apps\\Vexal\\"},
      {u"/AUTO=E:\\New /SILENT /NOBACKUP /RUN /PORTABLE",
       Bits({O::Auto, O::Silent, O::NoBackup, O::Run, O::Portable}), u"E:\\New\\"},
      {u"/auto=\"E:\\Old\" /UPDATE /SILENT /PORTABLE", Bits({O::Auto, O::Update}), u"E:\\Old\\"},
      {u"/RUN /NOBACKUP /PORTABLE", Bits({}), u"D:\\Apps\\Vexal\\"},  // only with AUTO
  };
  for (const Case& c : cases) {
    auto installer = Create(c.parameters);
    EXPECT_EQ(installer->Mode(), TInstallerMode::Install);
    EXPECT_EQ(installer->Options(), c.options) << rukToUtf8(c.parameters);
    EXPECT_EQ(installer->DestPath(), c.destination) << rukToUtf8(c.parameters);
  }
  product.defaultPath = u"E:\\Old\\";
  // With no switches, Update comes on when the default folder itself is updatable.
  EXPECT_EQ(Create(u"")->Options(), Bits({O::Update}));  // an updatable default folder
}

TEST_F(InstallerTest, UpdateThatCannotBeDoneFailsConstruction) {
  product.installedVersion = 4800;
  try {
    Create(u"/AUTO /UPDATE");
    FAIL() << "constructed";
  } catch (const EInstallerUpdateError& error) {
    // The installed version 4800 is shown as 4.80.
    EXPECT_EQ(error.Message(), u"Cannot install update on v4.80");
  }
  EXPECT_EQ(TInstaller::Current(), nullptr);  // the partly built run is gone
}

TEST_F(InstallerTest, UninstallerReadsOnlyAutoAndSilent) {
  auto installer = Create(u"/AUTO /SILENT /NOBACKUP /RUN /PORTABLE /PATH=C:\\X", true);
  EXPECT_EQ(installer->Mode(), TInstallerMode::Uninstall);
  // An uninstaller keeps only Auto and Silent, takes no destination from the switches and never
  // loads installed info; SILENT without AUTO still gives nothing.
  EXPECT_EQ(installer->Options(), Bits({O::Auto, O::Silent}));
  EXPECT_EQ(installer->DestPath(), u"");
  EXPECT_TRUE(product.loadedFor.empty());
  EXPECT_EQ(Create(u"/SILENT", true)->Options(), 0);
  EXPECT_EQ(TInstaller::Current(), nullptr);
}

TEST_F(InstallerTest, RelativeDestinationIsTakenAgainstTheCurrentFolder) {
  auto installer = Create(u"/AUTO=Portable\\Vexal");
  std::u16string expected = rukIncludeTrailingPathDelimiter(rukGetCurrentDir()) + u"Portable\\Vexal\\";
  EXPECT_EQ(installer->DestPath(), expected);
  // The relative AUTO value is joined to the current folder before installed info is loaded, so
  // the product sees the full path.
  EXPECT_EQ(product.loadedFor.back(), expected);
}

TEST_F(InstallerTest, SetDestPathReloadsOnlyOnChange) {
  product.updatableFolder = u"E:\\Old\\";
  product.portableInstallation = true;
  auto installer = Create(u"/AUTO=E:\\New");
  size_t loads = product.loadedFor.size();
  installer->SetDestPath(u"E:\\New\\");
  EXPECT_EQ(product.loadedFor.size(), loads);  // the same text: nothing
  // The reload is decided on exact text, so a change of case alone reloads even though CanUpdate
  // treats the two paths alike.
  installer->SetDestPath(u"e:\\new\\");
  EXPECT_EQ(product.loadedFor.size(), loads + 1);  // other case: reloaded
  EXPECT_FALSE(installer->HasOption(O::Update));
  installer->SetDestPath(u"E:\\Old");
  EXPECT_EQ(installer->DestPath(), u"E:\\Old\\");
  // Update is re-evaluated against the new folder, which gains a trailing delimiter.
  EXPECT_TRUE(installer->HasOption(O::Update));
  EXPECT_TRUE(installer->HasOption(O::Portable));  // a portable installation stays portable
}

TEST_F(InstallerTest, OptionsThatPagesMayAndMayNotChange) {
  auto installer = Create(u"/AUTO=E:\\New /SILENT");
  installer->SetOption(O::NoBackup, true);
  installer->SetOption(O::Portable, true);
  EXPECT_EQ(installer->Options(), Bits({O::Auto, O::Silent, O::NoBackup, O::Portable}));
  for (O fixed : {O::Auto, O::Silent}) {
    try {
      // Turning Auto or Silent off would change a fixed option and is rejected with this error.
      installer->SetOption(fixed, false);
      FAIL() << "changed a fixed option";
    } catch (const EInstallerMysteryError& error) {
      EXPECT_EQ(error.Message(), u"Invalid Arguments");
    }
  }
  installer->SetOption(O::Silent, true);  // no change, no error
  installer->SetOption(9u, true);         // beyond the byte: ignored
  installer->SetOption(O::Update, true);  // not updatable here: validated away
  EXPECT_EQ(installer->Options(), Bits({O::Auto, O::Silent, O::NoBackup, O::Portable}));
  EXPECT_FALSE(installer->HasOption(9u));

  installer->SetDestPath(installer->Resources().ProgramFilesPath() + u"Vexal");
  EXPECT_FALSE(installer->HasOption(O::Portable));  // never portable inside program files
  // A later request to set it again has no effect.
  installer->SetOption(O::Portable, true);
  EXPECT_FALSE(installer->HasOption(O::Portable));
}

TEST_F(InstallerTest, NotificationsGoLastListenerFirstAndCancelAddsTheText) {
  auto installer = Create(u"/AUTO=E:\\New");
  installer->Resources().InitializeLanguages(u"English.lng");
  installer->Errors().Add(u"Cannot write file");
  std::vector<std::string> log;
  TRecordingListener window(log, "window"), page(log, "page"), leaving(log, "leaving");
  installer->AddListener(&window);
  installer->AddListener(&page);
  installer->AddListener(&leaving);
  leaving.onNotify = [&] { installer->RemoveListener(&leaving); };  // unregisters while told

  installer->Notify(incPageState, 0);
  installer->Notify(incFinished, 1);
  // Listeners are told in reverse order of adding. leaving removes itself during the first notice
  // and is not told the second, while the others still are. incPageState logs as 5 and incFinished
  // as 1.
  EXPECT_EQ(log, (std::vector<std::string>{"leaving:5", "page:5", "window:5", "page:1", "window:1"}));
  EXPECT_EQ(installer->State(), TInstallerState::Finished);
  // incFinished with data 1 marks the run finished and cancelled and appends the language file's
  // cancel text to Errors.
  EXPECT_TRUE(installer->WasCancelled());
  EXPECT_EQ(installer->Errors()[installer->Errors().Count() - 1], u"Installation was cancelled by the user.");
}

// The silent run: the worker's notifications are delivered on the main
// thread while Start waits, and the work starts only once.
TEST_F(InstallerTest, StartWaitsServingTheWorker) {
  DWORD mainThread = GetCurrentThreadId();
  bool allOnMainThread = true;
  work = [](TInstaller& installer, const std::atomic<bool>&) {
    installer.PostNotify(incProgress, (50 << 16) | 100);
    installer.PostText(incStatusText, u"Extracting Vexal.exe");
    installer.PostNotify(incFinished, 0);
  };
  auto installer = Create(u"/AUTO=E:\\New /SILENT");
  std::vector<std::string> log;
  TRecordingListener listener(log, "l");
  listener.onNotify = [&] { allOnMainThread &= GetCurrentThreadId() == mainThread; };
  installer->AddListener(&listener);

  // Start(true) returns only after the worker's three posts have been delivered here, in posting
  // order.
  installer->Start(true);
  EXPECT_EQ(log, (std::vector<std::string>{"l:2:" + std::to_string((50 << 16) | 100), "l:4:Extracting Vexal.exe", "l:1"}));
  EXPECT_TRUE(allOnMainThread);
  EXPECT_EQ(installer->State(), TInstallerState::Finished);
  EXPECT_FALSE(installer->WasCancelled());
  // A second Start on a finished run creates no new thread.
  installer->Start(true);
  EXPECT_EQ(threadsCreated, 1);
}

TEST_F(InstallerTest, StopThreadEndsAWorkerThatKeepsReporting) {
  // The worker keeps posting until its stop flag is set, then reports finishing with data 1.
  work = [](TInstaller& installer, const std::atomic<bool>& stop) {
    while (!stop) installer.PostNotify(incRepaint, 0);
    installer.PostNotify(incFinished, 1);
  };
  auto installer = Create(u"/AUTO=E:\\New");
  installer->Resources().InitializeLanguages(u"English.lng");
  installer->Start(false);
  // Start(false) returns at once with the worker still running.
  EXPECT_EQ(installer->State(), TInstallerState::Running);
  // StopThread raises the stop flag, and the worker's final post with data 1 marks the run
  // cancelled.
  installer->StopThread();
  EXPECT_TRUE(installer->WasCancelled());
}

TEST_F(InstallerTest, StartNeedsADestination) {
  // An uninstaller without a destination cannot start: Start throws and leaves the state Idle.
  auto installer = Create(u"", true);
  try {
    installer->Start(false);
    FAIL() << "started";
  } catch (const EInstallerInstallError& error) {
    EXPECT_EQ(error.Message(), u"DestPath is empty");
  }
  EXPECT_EQ(installer->State(), TInstallerState::Idle);
}

TEST_F(InstallerTest, ScriptActionsAfterASuccessfulInstallOnly) {
  product.updatableFolder = u"E:\\Old\\";
  auto unattended = Create(u"/AUTO=E:\\Old /UPDATE /RUN");  // on by default
  // With RUN every action runs, with $DEST replaced by the destination.
  unattended->RunScriptActions();
  EXPECT_EQ(executed, (std::vector<std::u16string>{u"E:\\Old\\Vexal.exe", u"E:\\Old\\Docs\\ReadMe.txt"}));

  executed.clear();
  auto wizard = Create(u"/AUTO=E:\\New");  // off by default; the finish page's choice counts
  // Without RUN, an action runs only if the Actions setting for its name is true.
  wizard->Settings().WriteBool(u"Actions", u"$DEST\\Docs\\ReadMe.txt", true);
  wizard->RunScriptActions();
  EXPECT_EQ(executed, (std::vector<std::u16string>{u"E:\\New\\Docs\\ReadMe.txt"}));

  executed.clear();
  wizard->Errors().Add(u"failed");
  // Once an error is recorded, no action runs.
  wizard->RunScriptActions();
  auto uninstaller = Create(u"", true);
  uninstaller->SetDestPath(u"E:\\Old");
  uninstaller->Settings().WriteBool(u"Actions", u"$DEST\\Vexal.exe", true);
  // An uninstaller runs no actions, even with one switched on.
  uninstaller->RunScriptActions();
  EXPECT_TRUE(executed.empty());
}
