#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "Ruk/Base/Strings.h"
#include "setup/core/InstallerEntry.h"
#include "setup/core/InstallerExceptions.h"

namespace {
// Records what the entry asks, in order, and answers from its fields.
class TFakeHost : public IInstallerEntryHost {
 public:
  std::u16string parameters;
  bool productInfoClass = true, vista = true, admin = true, refuseElevation = false;
  DWORD elevatedExitCode = 0;
  std::u16string tempPath = u"C:\\Users\\u\\Temp\\", modulePath = u"C:\\Program Files\\Vexal\\";
  std::vector<std::u16string> existingFolders;
  bool uninstall = false, silent = false, errors = false, cancelled = false;
  const char16_t* failAt = nullptr;  // the call that raises
  std::vector<std::string> calls;
  std::vector<std::u16string> shown;

  std::u16string GetCommandLineParams() override { return parameters; }
  bool HasProductInfoClass() override { return productInfoClass; }
  bool IsVistaOrLater() override { return vista; }
  bool IsUserAnAdmin() override { return admin; }
  void InitializeSpawnService(intptr_t window) override { Call("InitializeSpawnService " + std::to_string(window)); }
  bool RestartElevated(const std::u16string& p, DWORD& exitCode) override {
    Call("RestartElevated " + rukToUtf8(p));
    if (!refuseElevation) exitCode = elevatedExitCode;
    return !refuseElevation;
  }
  std::u16string GetTempPath() override { return tempPath; }
  std::u16string GetModulePath() override { return modulePath; }
  bool DirectoryExists(const std::u16string& path) override {
    return std::find(existingFolders.begin(), existingFolders.end(), path) != existingFolders.end();
  }
  void LaunchUninstallerCopy(const std::u16string& p) override { Call("LaunchUninstallerCopy " + rukToUtf8(p)); }
  void CreateInstaller(const std::u16string& p) override { Call("CreateInstaller " + rukToUtf8(p)); }
  bool IsUninstall() override { return uninstall; }
  void SetDestPath(const std::u16string& path) override { Call("SetDestPath " + rukToUtf8(path)); }
  void InitializeApplication() override { Call("InitializeApplication"); }
  void InitializeLanguages() override { Call("InitializeLanguages"); }
  bool IsSilent() override { return silent; }
  void RunSilent() override { Call("RunSilent"); }
  void RunWizard() override { Call("RunWizard"); }
  bool HasErrors() override { return errors; }
  std::u16string ErrorsText() override { return u"first\r\nsecond\r\n"; }
  bool WasCancelled() override { return cancelled; }
  void RunScriptActions() override { Call("RunScriptActions"); }
  void ShowError(const std::u16string& message) override { shown.push_back(message); }

 private:
  void Call(const std::string& what) {
    calls.push_back(what);
    if (failAt && what.starts_with(rukToUtf8(failAt))) throw EInstallerUpdateError(u"Cannot install update on v4.80");
  }
};

using Calls = std::vector<std::string>;
}  // namespace

TEST(Entry, WizardRunInOrder) {
  TFakeHost host;
  host.parameters = u"/SKIPUAC=abc";  // not a number: the service makes its own window
  EXPECT_EQ(RunInstallerEntry(host), iecSuccess);
  EXPECT_EQ(host.calls, (Calls{"InitializeSpawnService 0", "CreateInstaller /SKIPUAC=abc", "InitializeApplication",
                               "InitializeLanguages", "RunWizard"}));
  EXPECT_TRUE(host.shown.empty());
}

TEST(Entry, WizardOutcomeGivesTheExitCode) {
  TFakeHost failed;
  failed.errors = true;
  EXPECT_EQ(RunInstallerEntry(failed), iecError);
  TFakeHost cancelled;
  cancelled.errors = cancelled.cancelled = true;
  EXPECT_EQ(RunInstallerEntry(cancelled), iecCancelled);
  EXPECT_TRUE(failed.shown.empty());  // the wizard's finish page shows them
}

TEST(Entry, SilentRun) {
  TFakeHost ok;
  ok.silent = true;
  EXPECT_EQ(RunInstallerEntry(ok), iecSuccess);
  EXPECT_EQ(ok.calls.back(), "RunScriptActions");
  EXPECT_EQ(ok.calls[ok.calls.size() - 2], "RunSilent");

  TFakeHost failed;
  failed.silent = failed.errors = true;
  EXPECT_EQ(RunInstallerEntry(failed), iecError);
  EXPECT_EQ(failed.shown, (std::vector<std::u16string>{u"first\r\nsecond\r\n"}));
  EXPECT_EQ(failed.calls.back(), "RunSilent");  // no post-install programs

  TFakeHost cancelled;
  cancelled.silent = cancelled.errors = cancelled.cancelled = true;
  EXPECT_EQ(RunInstallerEntry(cancelled), iecCancelled);
  EXPECT_EQ(cancelled.shown.size(), 1u);
}

TEST(Entry, ElevationAndRights) {
  TFakeHost parent;
  parent.admin = false;
  parent.elevatedExitCode = 1;
  parent.parameters = u"/AUTO";
  EXPECT_EQ(RunInstallerEntry(parent), 1);  // the elevated child's code
  EXPECT_EQ(parent.calls, (Calls{"RestartElevated /AUTO"}));
  EXPECT_TRUE(parent.shown.empty());

  TFakeHost refused;
  refused.admin = false;
  refused.refuseElevation = true;
  EXPECT_EQ(RunInstallerEntry(refused), iecCancelled);
  EXPECT_TRUE(refused.shown.empty());

  TFakeHost childWithoutRights;
  childWithoutRights.admin = false;
  childWithoutRights.parameters = u"/SKIPUAC=4242 /AUTO";
  EXPECT_EQ(RunInstallerEntry(childWithoutRights), iecError);
  EXPECT_EQ(childWithoutRights.calls, (Calls{"InitializeSpawnService 4242"}));
  EXPECT_EQ(childWithoutRights.shown,
            (std::vector<std::u16string>{u"Administrator rights are required to process this operation."}));

  TFakeHost oldSystem;
  oldSystem.vista = oldSystem.admin = false;
  oldSystem.parameters = u"/SKIPUAC=7";  // read only on Vista and later
  EXPECT_EQ(RunInstallerEntry(oldSystem), iecError);
  EXPECT_TRUE(oldSystem.calls.empty());
}

TEST(Entry, EveryStartupErrorIsOneMessageBox) {
  TFakeHost noProduct;
  noProduct.productInfoClass = false;
  EXPECT_EQ(RunInstallerEntry(noProduct), iecError);
  EXPECT_EQ(noProduct.shown, (std::vector<std::u16string>{u"ProductInfoClass is nil"}));
  EXPECT_TRUE(noProduct.calls.empty());

  TFakeHost updateRefused;
  updateRefused.failAt = u"CreateInstaller";
  EXPECT_EQ(RunInstallerEntry(updateRefused), iecError);
  EXPECT_EQ(updateRefused.shown, (std::vector<std::u16string>{u"Cannot install update on v4.80"}));
  EXPECT_EQ(updateRefused.calls.size(), 1u);
}

TEST(Entry, UninstallerMovesToItsOwnTemporaryFolder) {
  TFakeHost launcher;
  launcher.uninstall = true;
  launcher.parameters = u"/PATH=D:\\gone /AUTO";  // a folder that does not exist
  EXPECT_EQ(RunInstallerEntry(launcher), iecSuccess);
  EXPECT_EQ(launcher.calls.back(),
            "LaunchUninstallerCopy /PATH=\"C:\\Program Files\\Vexal\\\" /PATH=D:\\gone /AUTO");
  EXPECT_TRUE(launcher.shown.empty());

  TFakeHost copy;
  copy.uninstall = true;
  copy.modulePath = u"c:\\users\\U\\temp\\Uninstall-0A1B2C3D\\";  // case differs from the temp folder
  copy.existingFolders = {u"C:\\Program Files\\Vexal\\"};
  copy.parameters = u"/PATH=\"C:\\Program Files\\Vexal\\\" /AUTO";
  EXPECT_EQ(RunInstallerEntry(copy), iecSuccess);
  EXPECT_EQ(copy.calls[1], "SetDestPath C:\\Program Files\\Vexal\\");
  EXPECT_EQ(copy.calls.back(), "RunWizard");

  TFakeHost insideTemp;
  insideTemp.uninstall = true;
  insideTemp.modulePath = u"C:\\USERS\\U\\TEMP\\Uninstall-0A1B2C3D\\";
  EXPECT_EQ(RunInstallerEntry(insideTemp), iecError);
  EXPECT_EQ(insideTemp.shown, (std::vector<std::u16string>{u"Cannot Start the Uninstaller"}));
  EXPECT_EQ(insideTemp.calls.size(), 1u);  // only CreateInstaller
}
