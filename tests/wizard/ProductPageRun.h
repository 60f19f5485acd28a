#pragma once
// A run of the player's setup over packages built in memory, with the
// player's pages built by their page classes and shown in a form, so that
// tests drive their real controls.
#include <windows.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/Form.h"
#include "setup/core/Installer.h"
#include "setup/product/ProductInfoVexal.h"
#include "setup/ui/pages/InstallerCustomPage.h"
#include "setup/ui/pages/InstallerPageList.h"
#include "tests/os/OsTestFolder.h"
#include "tests/support/TestPackage.h"
#include "tests/ui/UiTestSupport.h"
#include "tests/wizard/WizardRun.h"

// Never the demo product's name: default folders of the tests stay their own.
inline constexpr char16_t kPageTestProduct[] = u"Vexal Page Test";

inline constexpr COLORREF kAddonsPictureColor = RGB(200, 30, 160);
// Tall and wide enough to reach under the first check box.
inline constexpr int kAddonsPictureWidth = 150, kAddonsPictureHeight = 120;

class TProductPageRun {
 public:
  // Without switches: unattended into a folder of the test's own. Switches
  // without AUTO make an interactive run in the default folder. Without
  // setup files, a small product of the test's own.
  explicit TProductPageRun(std::optional<std::u16string> switches = {}, const std::u16string& language = u"English.lng",
                           std::optional<TTestPackageFiles> setupFiles = {}) {
    saved_ = ProductInfoClass;
    ProductInfoClass = &TProductInfoVexal::Create;
    TTestPackageFiles setup = setupFiles.value_or(TTestPackageFiles{
        {u"Install.xml", Script()},
        {u"English.lng", Language()},
        {u"RUSSIAN.lng", Language()},
        {u"addons.ini", "I0=addons.bmp\r\nL0=Partner\r\nL1=https://terms.example/\r\nL2=https://privacy.example/\r\n"},
        {u"addons.bmp", SolidBitmap(kAddonsPictureWidth, kAddonsPictureHeight, kAddonsPictureColor)}});
    TInstallerServices services = TInstallerServices::Standard();
    services.CreateResources = [setup](const IInstallerRun& run) {
      return std::make_unique<TInstallerResources>(run, MakeTestSetupPackage(setup), MakeTestSetupPackage({}));
    };
    installer = std::make_unique<TInstaller>(switches.value_or(u"/AUTO=\"" + folder.Path + u"Dest\""), services);
    installer->Resources().InitializeLanguages(language);
    TRukApplication::Instance().Initialize();
    form.SetClientSize(640, 400);
    form.Show();
  }
  ~TProductPageRun() {
    pages.reset();
    installer.reset();
    ProductInfoClass = saved_;
  }
  TProductPageRun(const TProductPageRun&) = delete;
  TProductPageRun& operator=(const TProductPageRun&) = delete;

  // Builds the page of that kind, shows it in the form and prepares it.
  template <class TPage>
  TPage& Show(TVexalPage kind) {
    TInstallerCustomPage& page = pages->Add(VexalPageClass(kind));
    page.SetParent(&form);
    page.SetAlign(TRukAlign::Client);
    page.SetVisible(true);
    page.Prepare();
    PumpMessages();
    return dynamic_cast<TPage&>(page);
  }

  // A folder holding the player's settings file of that version and mode.
  std::u16string Installation(const std::u16string& name, int version, bool portable) const {
    std::u16string path = folder.Path + name + u"\\";
    TOsTestFolder::WriteFile(path + u"Vexal.ini", "[System]\r\nVersion=" + std::to_string(version) +
                                                      "\r\nUserMode=" + (portable ? "0" : "1") + "\r\n");
    return path;
  }

  TOsTestFolder folder{u"pages"};
  std::unique_ptr<TInstaller> installer;
  TRukForm form;
  std::unique_ptr<TInstallerPageList> pages = std::make_unique<TInstallerPageList>();

 private:
  static std::string Script() {
    return "<installer><product><Settings><Setting name=\"ProductName\" value=\"" + rukToUtf8(kPageTestProduct) +
           "\"/><Setting name=\"ProductVersion\" value=\"5.40\"/><Setting name=\"ProductVersionId\" value=\"5400\"/>"
           "</Settings></product></installer>";
  }
  static std::string Language() {
    return "[PageSetup]\r\nBrowse=Browse\r\nCB1=Update\r\nCB2=Normal\r\nCB3=Portable\r\nCB4=Backup\r\n"
           "CB3Hint=Settings stay in the program folder, so it can be carried on a removable drive.\r\nW1=Updating\r\nW3=Installed elsewhere\r\n"
           "[PageAddons]\r\nL0=Add-ons\r\nCB1=Viewer\r\nL1=By [B]%s[/B]\r\n"
           "L2=[URL=%s]Terms[/URL] and [URL=%s]privacy[/URL]\r\n"
           "[PageIntegration]\r\nCB1=Desktop\r\n[PageUninstallParams]\r\nCB1=Backups\r\n";
  }

  TInstallerProductInfoClass saved_ = nullptr;
};

// The page's own control of that name.
template <class TControl>
TControl& PageControl(TRukComponent& page, std::u16string_view name) {
  TControl* found = nullptr;
  page.ForEachOwned([&](TRukComponent& c) {
    if (!found && c.Name() == name) found = dynamic_cast<TControl*>(&c);
  });
  if (!found) throw std::runtime_error("no control " + rukToUtf8(name));
  return *found;
}
