// The worker thread runs the product's actions with progress, errors and
// cancellation, reporting to the main thread through the run object.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "Ruk/Base/Strings.h"
#include "setup/core/Installer.h"
#include "setup/core/InstallerExceptions.h"
#include "setup/core/actions/InstallerWorker.h"
#include "tests/engine/EngineFixture.h"

namespace {
// What the test actions do and what the listener heard, per test.
struct TWorkerScript {
  // Each action appends runN when it executes and cancelN when cancelled, so the order of runs and
  // the cancelled index are both visible.
  std::vector<std::string> ran;
  std::vector<std::string> notifications;
  int failAt = -1;         // index of the action that raises
  int badAllocAt = -1;     // index of the action that runs out of memory
  int actionCount = 3;
  HANDLE release = nullptr;  // the action at index 1 waits for it when set
  std::atomic<int> created{0};
  HRESULT comOnWorker = E_FAIL;  // what asking for COM again on the worker answered
};
// Lets actions that the installer constructs reach the current test's state; SetUp points it at
// state and TearDown clears it.
TWorkerScript* script = nullptr;

class TTestAction : public TInstallerAction {
 public:
  // The index is taken from created at construction, so indexes follow the order in which the
  // installer calls the factories.
  TTestAction() : index_(script->created++) {}
  void Execute() override {
    script->ran.push_back("run" + std::to_string(index_));
    // S_FALSE means the thread had already entered an apartment-threaded apartment; the matching
    // CoUninitialize runs only on success, so the worker's COM count is left as it was.
    script->comOnWorker = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(script->comOnWorker)) CoUninitialize();
    SetStatusText(u"step " + rukIntToStr(index_));
    SetProgress(50);
    SetProgress(50);  // no second notification
    // Action 1 blocks until Cancel signals the event, for ten seconds at most, so the terminate
    // test can cancel it while it is running.
    if (index_ == 1 && script->release) WaitForSingleObject(script->release, 10000);
    if (index_ == script->failAt) throw EInstallerInstallError(u"Cannot write C:\\x.dll");
    if (index_ == script->badAllocAt) throw std::bad_alloc();
  }
  // Setting the event wakes action 1 from its wait so that the run can end.
  void Cancel() override {
    script->ran.push_back("cancel" + std::to_string(index_));
    if (script->release) SetEvent(script->release);
  }

 private:
  int index_;
};

class TWorkerProductInfo : public TTestProductInfo {
 public:
  using TTestProductInfo::TTestProductInfo;
  void PopulateActions(const TInstallerActionProc& add) const override {
    // One factory is added per action; each factory creates a TTestAction only when it is called,
    // and the index is assigned then.
    for (int i = 0; i < script->actionCount; ++i) add([] { return std::unique_ptr<TInstallerAction>(new TTestAction); });
  }
};

class TListener : public IInstallerNotify {
 public:
  void Notify(int code, intptr_t data) override {
    std::string entry = std::to_string(code);
    // The data is decoded with overall progress in the high 16 bits and the action's own in the
    // low 16: after the first of three actions ends, this gives 2:33/100.
    if (code == incProgress) entry += ":" + std::to_string(data >> 16) + "/" + std::to_string(data & 0xFFFF);
    if (code == incStatusText) entry += ":" + rukToUtf8(InstallerNotifyText(data));
    // Code 6 is left out of the recorded list but is still passed on to onNotify.
    if (code != 6) script->notifications.push_back(entry);
    if (onNotify) onNotify(code);
  }
  std::function<void(int)> onNotify;
};

class Worker : public ::testing::Test {
 protected:
  // Replaces the product factory so the installer builds TTestAction lists; the previous factory
  // is restored in TearDown.
  void SetUp() override {
    script = &state;
    saved_ = ProductInfoClass;
    ProductInfoClass = [](const IInstallerRun& run) -> std::unique_ptr<TInstallerProductInfo> {
      return std::make_unique<TWorkerProductInfo>(run);
    };
  }
  void TearDown() override {
    // The installer goes first, while script still points at this test's state and the test
    // factory is still registered.
    installer.reset();
    ProductInfoClass = saved_;
    script = nullptr;
  }
  void Run(bool wait = true) {
    TInstallerServices services = TInstallerServices::Standard();
    TTestFiles setup{{u"Install.xml", TestScript()},
                     {u"English.lng", "[Common]\r\nE4=Installation was cancelled by the user.\r\n"}};
    services.CreateResources = [=](const IInstallerRun& run) {
      return std::make_unique<TInstallerResources>(run, MakeTestPackage(setup), MakeTestPackage({}));
    };
    // Start(wait) either returns after the run or returns at once, which the terminate test needs
    // so it can pump messages.
    installer = std::make_unique<TInstaller>(u"/AUTO=C:\\Worker\\Test", services);
    installer->Resources().InitializeLanguages(u"English.lng");
    installer->AddListener(&listener);
    installer->Start(wait);
  }
  TWorkerScript state;
  TListener listener;
  std::unique_ptr<TInstaller> installer;

 private:
  TInstallerProductInfoClass saved_ = nullptr;
};
}  // namespace

TEST_F(Worker, RunsEveryActionInOrderWithProgressAndTexts) {
  Run();
  EXPECT_EQ(state.ran, (std::vector<std::string>{"run0", "run1", "run2"}));
  // Overall progress is the integer mean over three actions: 50/3 gives 16, and 100/3 gives 33.
  // Each following action first reports 0 for itself, the repeated SetProgress(50) adds nothing,
  // and 1 closes the list.
  EXPECT_EQ(state.notifications,
            (std::vector<std::string>{"2:0/0",  "4:step 0", "2:16/50", "2:33/100",  // 50 % of one of three, then 100
                                      "2:33/0", "4:step 1", "2:50/50", "2:66/100", "2:66/0", "4:step 2",
                                      "2:83/50", "2:100/100", "1"}));
  EXPECT_FALSE(installer->HasErrors());
  EXPECT_EQ(installer->State(), TInstallerState::Finished);
  EXPECT_EQ(state.comOnWorker, S_FALSE);  // the actions find COM there, apartment-threaded
}

TEST_F(Worker, NoActionsSendsOnlyTheFinishedNotification) {
  state.actionCount = 0;
  Run();
  EXPECT_EQ(state.notifications, (std::vector<std::string>{"1"}));
  EXPECT_FALSE(installer->HasErrors());
}

// Only the message and the 20-dash rule at the start, and a rule at the end, are checked; the text
// in between is not.
TEST_F(Worker, FirstErrorStopsTheRunAndIsRecordedWithItsLayout) {
  state.failAt = 1;
  Run();
  EXPECT_EQ(state.ran, (std::vector<std::string>{"run0", "run1"}));
  ASSERT_EQ(installer->Errors().Count(), 1u);
  std::u16string entry = installer->Errors()[0];
  std::u16string rule(20, u'-');
  EXPECT_TRUE(entry.starts_with(u"Cannot write C:\\x.dll\r\n" + rule + u"\r\n")) << rukToUtf8(entry);
  EXPECT_TRUE(entry.ends_with(u"\r\n" + rule));
  EXPECT_EQ(state.notifications.back(), "1");
}

// bad_alloc does not derive from the installer exceptions, yet it still stops the run, is recorded
// with a first line naming it, and the run still ends with 1.
TEST_F(Worker, ErrorsOutsideTheLibraryHierarchyAreRecordedToo) {
  state.badAllocAt = 0;
  Run();
  EXPECT_EQ(state.ran, (std::vector<std::string>{"run0"}));
  ASSERT_EQ(installer->Errors().Count(), 1u);
  EXPECT_TRUE(installer->Errors()[0].starts_with(u"std::bad_alloc\r\n")) << rukToUtf8(installer->Errors()[0]);
  EXPECT_EQ(state.notifications.back(), "1");
}

TEST_F(Worker, TerminateCancelsTheRunningActionAndSkipsTheRest) {
  TRukHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  state.release = release.Get();
  listener.onNotify = [&](int code) {
    // Once the second action has said what it does, the user cancels.
    if (code == incStatusText && state.ran.size() == 2 && installer->State() == TInstallerState::Running)
      PostMessageW(nullptr, WM_APP, 0, 0);
  };
  Run(false);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0 && msg.message != WM_APP) DispatchMessageW(&msg);
  // Cancelling the running action sets the event so it returns; action 2 never runs, and the
  // cancel text from E4 is the last error.
  installer->StopThread();
  EXPECT_EQ(state.ran, (std::vector<std::string>{"run0", "run1", "cancel1"}));
  ASSERT_FALSE(installer->Errors().Empty());
  EXPECT_EQ(installer->Errors()[installer->Errors().Count() - 1], u"Installation was cancelled by the user.");
  EXPECT_EQ(state.notifications.back(), "1");
}

// Progress is the sum divided by the count, truncated. 100 and 50 give 75, then (100+100+0)/3
// gives 66, and an empty list gives 0.
TEST(ActionList, OverallProgressIsTheIntegerMean) {
  struct TFixed : TInstallerAction {
    explicit TFixed(int p) { SetProgress(p); }
    void Execute() override {}
  };
  TInstallerActionList list;
  EXPECT_EQ(list.OverallProgress(), 0);
  list.Add(std::make_unique<TFixed>(100));
  list.Add(std::make_unique<TFixed>(50));
  EXPECT_EQ(list.OverallProgress(), 75);
  list[1].SetProgress(100);
  list.Add(std::make_unique<TFixed>(0));
  EXPECT_EQ(list.OverallProgress(), 66);
}
