// The language dialog as a person meets it: a real window (Wine, Xvfb) over
// language files with the product's flags, driven with keys and clicks.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Application.h"
#include "setup/core/Installer.h"
#include "setup/core/InstallerUserInterface.h"
#include "setup/ui/LanguageDialog.h"
#include "tests/support/TestPaths.h"

namespace {
// Reads a language file from the product's setup folder in the source tree as raw bytes, so the
// tests see the same names and flags the product ships.
std::string ProductLanguage(const char* name) {
  std::ifstream file(std::string(VEXAL_SOURCE_DIR) + "/product/setup/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The product's three languages with their flags, one without a flag, and
// two that share a display name.
TTestFiles LanguageFiles(bool withEnglish = true) {
  TTestFiles files{{u"Install.xml", TestScript()},
                   {u"Russian.lng", ProductLanguage("Russian.lng")},
                   {u"German.lng", ProductLanguage("German.lng")},
                   {u"Plain.lng", "[File]\r\nName=Plain\r\nLangId=1046\r\nIcon=zz\r\n"},
                   {u"Twin1.lng", "[File]\r\nName=Twin\r\nLangId=2\r\n"},
                   {u"Twin2.lng", "[File]\r\nName=twin\r\nLangId=2\r\n"}};
  // Without English, English.lng still exists but names itself Zulu and has no LangId, so nothing
  // can take it as the 1033 fallback.
  files[u"English.lng"] = withEnglish ? ProductLanguage("English.lng") : "[File]\r\nName=Zulu\r\n";
  return files;
}

std::vector<std::u16string> Names(TRukCustomLanguageDialog& dialog) {
  std::vector<std::u16string> names;
  for (int i = 0; i < dialog.Languages().Count(); ++i) names.push_back(dialog.Languages().Item(i).Text);
  return names;
}

// SelectedIdentifier is an index into the resources' language file list; a negative value means
// nothing is selected and gives an empty name.
std::u16string SelectedFile(const TTestRun& run, TRukCustomLanguageDialog& dialog) {
  const intptr_t chosen = dialog.SelectedIdentifier();
  return chosen < 0 ? u"" : run.resources->LanguageFiles()[static_cast<size_t>(chosen)];
}

// Runs `step` from the modal loop once the dialog's window is up.
void WhenShown(const std::function<void(HWND)>& step) {
  // Static because the timer callback must be a captureless lambda to convert to TIMERPROC, so it
  // reaches the step only through this variable.
  static std::function<void(HWND)> pending;
  pending = step;
  // With no window and id 0, SetTimer makes a new timer whose callback runs from whatever loop is
  // pumping messages, here the dialog's modal loop, every 100 ms until the window is visible.
  SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = FindWindowW(nullptr, L"Select Language");
    if (!dialog || !IsWindowVisible(dialog)) return;
    KillTimer(nullptr, id);
    // The step is moved out before it runs, so a step that calls WhenShown again can store the
    // next step without destroying the function still executing.
    auto step = std::move(pending);
    step(dialog);
  });
}

void Key(HWND target, WPARAM key) {
  PostMessageW(target, WM_KEYDOWN, key, 0);
  // 0xC0000000 sets bits 30 and 31 of lParam, the previous-state and transition flags a real key
  // release carries.
  PostMessageW(target, WM_KEYUP, key, 0xC0000000);
}

class LanguageDialog : public ::testing::Test {
 protected:
  void SetUp() override { TRukApplication::Instance().Initialize(); }
};
}  // namespace

TEST_F(LanguageDialog, ListsByDisplayNameWithFlagsAndPreselectsTheDisplayLanguage) {
  TTestRun run(LanguageFiles(), {});
  TInstallerLanguageDialog russianUser(*run.resources, 1049);
  EXPECT_EQ(Names(russianUser), (std::vector<std::u16string>{u"Deutsch", u"English", u"Plain", u"Twin", u"twin",
                                                              u"\u0420\u0443\u0441\u0441\u043A\u0438\u0439"}));
  for (int i = 0; i < russianUser.Languages().Count(); ++i) {
    const auto& item = russianUser.Languages().Item(i);
    // A flag image is expected for every entry except Plain, whose icon is "zz", and the two
    // twins, which name no icon.
    EXPECT_EQ(item.ImageIndex >= 0, item.Text != u"Plain" && item.LangId != 2) << rukToUtf8(item.Text);
  }
  // Equal names stay in the order of the language files.
  EXPECT_EQ(run.resources->LanguageFiles()[static_cast<size_t>(russianUser.Languages().Item(3).Data)], u"Twin1.lng");

  struct {
    bool withEnglish;
    int uiLanguage;
    const char16_t* preselected;
  } cases[] = {
      {true, 1049, u"Russian.lng"},
      {true, 1031, u"German.lng"},
      {true, 1036, u"English.lng"},  // no French file: English (United States)
      {false, 1036, u"German.lng"},  // nor English: the first by name
  };
  for (const auto& c : cases) {
    TTestRun other(LanguageFiles(c.withEnglish), {});
    TInstallerLanguageDialog dialog(*other.resources, c.uiLanguage);
    EXPECT_EQ(SelectedFile(other, dialog), c.preselected) << c.uiLanguage;
  }
}

// Neither Escape nor the close box end it; the arrow keys choose, Enter takes
// the choice.
TEST_F(LanguageDialog, OnlyOkEndsItWithTheChosenLanguage) {
  TTestRun run(LanguageFiles(), {});
  TInstallerLanguageDialog dialog(*run.resources, 1031);
  bool stillOpen = false, closeGreyed = false;
  RECT client{};
  WhenShown([&](HWND window) {
    GetClientRect(window, &client);
    // The first member is the structure size, and MIIM_STATE asks only for fState, which shows
    // whether the system menu's close item is greyed.
    MENUITEMINFOW close{sizeof close, MIIM_STATE};
    GetMenuItemInfoW(GetSystemMenu(window, FALSE), SC_CLOSE, FALSE, &close);
    closeGreyed = (close.fState & MFS_GRAYED) != 0;
    // Escape, WM_CLOSE and the SC_CLOSE system command are all posted; none of them may end the
    // modal loop.
    Key(dialog.Languages().Handle(), VK_ESCAPE);
    PostMessageW(window, WM_CLOSE, 0, 0);
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    // The nested step runs only after the loop has handled those posted messages, so a still
    // visible window shows none of them closed it.
    WhenShown([&](HWND again) {
      stillOpen = IsWindowVisible(again);
      dialog.Languages().SetFocus();
      // With display language 1031 German is preselected, and the next entry in name order is
      // English.
      Key(dialog.Languages().Handle(), VK_DOWN);  // German -> English
      WhenShown([&](HWND) { Key(dialog.Languages().Handle(), VK_RETURN); });
    });
  });
  EXPECT_EQ(dialog.ShowModal(), IDOK);
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(closeGreyed);
  // The client area is 220 by 75 at the dialog's own scale, so the expectations go through Scale
  // rather than fixed pixels.
  EXPECT_EQ(client.right, dialog.Scale(220));
  EXPECT_EQ(client.bottom, dialog.Scale(75));
  EXPECT_EQ(SelectedFile(run, dialog), u"English.lng");
}

TEST_F(LanguageDialog, SetupAsksOnceAndTakesTheClickedChoice) {
  TTestRun run(LanguageFiles(), {});
  WhenShown([](HWND window) {
    // A click on OK as a person would, at the button's middle.
    auto* dialog = dynamic_cast<TRukCustomLanguageDialog*>(TRukForm::FromHandle(window));
    ASSERT_TRUE(dialog);
    HWND ok = dialog->OkButton().Handle();
    RECT r{};
    GetClientRect(ok, &r);
    const LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageW(ok, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageW(ok, WM_LBUTTONUP, 0, middle);
  });
  // ChooseInstallerLanguage builds and shows the dialog itself; with display language 1049 Russian
  // is preselected, and the click returns that file.
  EXPECT_EQ(ChooseInstallerLanguage(*run.resources, 1049), u"Russian.lng");
}

// The start asks only when there is a choice and nobody said AUTO; an empty
// answer means English.
TEST_F(LanguageDialog, TheStartAsksOnlyWhenThereIsAChoiceWithoutAuto) {
  const auto savedClass = ProductInfoClass;
  const auto savedChoose = InstallerUserInterface().ChooseLanguage;
  ProductInfoClass = [](const IInstallerRun& run) -> std::unique_ptr<TInstallerProductInfo> {
    return std::make_unique<TTestProductInfo>(run);
  };
  // /AUTO suppresses asking even with several languages, a single language file never asks, and an
  // empty answer loads English.
  struct {
    const char16_t* parameters;
    bool oneLanguage;
    const char16_t* answer;
    bool asks;
    const char16_t* loaded;  // null: the default for the display language
  } cases[] = {
      {u"", false, u"German.lng", true, u"German"},
      {u"", false, u"", true, u"English"},
      {u"/AUTO", false, u"German.lng", false, nullptr},
      {u"", true, u"German.lng", false, u"English"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rukToUtf8(c.parameters) + (c.oneLanguage ? " one language" : ""));
    TTestFiles setup = c.oneLanguage ? TTestFiles{{u"Install.xml", TestScript()},
                                                  {u"English.lng", ProductLanguage("English.lng")}}
                                     : LanguageFiles();
    TInstallerServices services;
    services.CreateResources = [&](const IInstallerRun& run) {
      return std::make_unique<TInstallerResources>(run, MakeTestPackage(setup), MakeTestPackage({}));
    };
    TInstaller installer(c.parameters, services);
    int asked = 0;
    // The hook stands in for the dialog, counting how often it is asked and answering with the
    // case's file name.
    InstallerUserInterface().ChooseLanguage = [&](TInstaller&) {
      ++asked;
      return std::u16string(c.answer);
    };
    InitializeInstallerLanguages(installer);
    EXPECT_EQ(asked, c.asks ? 1 : 0);
    const std::u16string loaded =
        c.loaded ? c.loaded
                 : rukChangeFileExt(installer.Resources().DefaultLanguageFile(GetUserDefaultUILanguage()), u"");
    EXPECT_EQ(installer.Resources().LanguageName(), loaded);
  }
  InstallerUserInterface().ChooseLanguage = savedChoose;
  ProductInfoClass = savedClass;
}
