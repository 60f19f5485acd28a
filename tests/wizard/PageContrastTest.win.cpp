// Every text of the wizard is readable: each page of the demo product, in the
// light and the dark mode, in English and Russian, is shown in the real
// window, and every caption's colour is measured against the pixels behind
// each of its text pixels (WCAG AA: 4.5:1, 3:1 for large text).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/Controls/Label.h"
#include "Ruk/UI/Win/MessageDialog.h"
#include "setup/core/Installer.h"
#include "setup/core/InstallerNotify.h"
#include "setup/core/Resources.h"
#include "setup/product/ProductInfoVexal.h"
#include "setup/ui/InstallerForm.h"
#include "setup/ui/pages/InstallerCustomPage.h"
#include "setup/ui/pages/InstallerPageList.h"
#include "tests/support/FakeInstallerThread.h"
#include "tests/support/TestPackage.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/ControlPixels.h"
#include "tests/ui/SourceSkins.h"

namespace {
double Luminance(COLORREF color) {
  auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(GetRValue(color)) + 0.7152 * channel(GetGValue(color)) + 0.0722 * channel(GetBValue(color));
}

double ContrastRatio(COLORREF a, COLORREF b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lowest ratio between a control's text colour and the pixels its
// parent paints behind the text. The text is found as the pixels that follow
// the control's font colour; its colour is the one that its fully covered
// pixels show (the others blend it with the background).
struct TTextContrast {
  bool HasText = false;
  double Ratio = 99;
  COLORREF Text = 0, Behind = 0;
};

TTextContrast MeasureText(TRukControl& control) {
  // A disabled control ignores its font colour: it is found enabled, and
  // measured as it is shown.
  const COLORREF saved = control.FontColor();
  const bool enabled = control.Enabled();
  control.SetEnabled(true);
  control.SetFontColor(RGB(255, 0, 255));
  TControlPixels magenta(control);
  control.SetFontColor(RGB(0, 255, 0));
  TControlPixels green(control);
  control.SetFontColor(saved);
  control.SetEnabled(enabled);
  TControlPixels shown(control);
  TControlPixels behind(*control.Parent());
  const TRukRect at = control.BoundsRect();
  // How much of the pixel the text covers, 0 to 255.
  auto coverage = [&](int x, int y) { return GetGValue(green.At(x, y)) - GetGValue(magenta.At(x, y)); };

  std::map<COLORREF, int> counts;
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x)
      if (coverage(x, y) >= 250) ++counts[shown.At(x, y)];
  TTextContrast result;
  if (counts.empty()) return result;
  result.HasText = true;
  result.Text = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x) {
      if (coverage(x, y) <= 0) continue;
      const COLORREF under = behind.At(at.Left + x, at.Top + y);
      if (const double ratio = ContrastRatio(result.Text, under); ratio < result.Ratio) {
        result.Ratio = ratio;
        result.Behind = under;
      }
    }
  return result;
}

// WCAG's large text: 18 points, or 14 points bold.
double RequiredRatio(const TRukControl& control) {
  const TRukFontSpec& font = control.Font();
  return font.Size >= 18 || (font.Bold && font.Size >= 14) ? 3.0 : 4.5;
}

std::string Hex(COLORREF color) {
  std::ostringstream out;
  out << "#" << std::hex << std::uppercase;
  for (int value : {GetRValue(color), GetGValue(color), GetBValue(color)})
    out << (value < 16 ? "0" : "") << value;
  return out.str();
}

// Every shown control with a caption, below `root`. A disabled button or box
// may be dim (WCAG exempts inactive controls); a label is text to be read
// whatever its state.
void ExpectReadableTexts(TRukControl& root, const std::string& where) {
  for (TRukControl* child : root.Children()) {
    if (!child->Showing()) continue;
    ExpectReadableTexts(*child, where);
    if (!child->HasCaption() || child->Caption().empty()) continue;
    if (!child->Enabled() && !dynamic_cast<TRukLabel*>(child)) continue;
    const TTextContrast contrast = MeasureText(*child);
    if (!contrast.HasText) continue;  // drawn in colours of its own (buttons)
    EXPECT_GE(contrast.Ratio, RequiredRatio(*child))
        << where << ", " << rukToUtf8(child->Name().empty() ? child->Caption() : child->Name()) << ": "
        << Hex(contrast.Text) << " on " << Hex(contrast.Behind);
  }
}

TTestPackageFiles DemoSetupFiles() {
  TTestPackageFiles files;
  const std::u16string root = rukIncludeTrailingPathDelimiter(TestSourcePath("product/setup"));
  rukEnumFiles(root, {}, [&](const std::u16string& path) {
    TRukFileStream file(path, fmOpenRead | fmShareDenyNone);
    std::string bytes(static_cast<size_t>(file.Size()), '\0');
    file.ReadBuffer(bytes.data(), bytes.size());
    files[path.substr(root.size())] = bytes;
  }, rfkFiles, true);
  return files;
}

struct TContrastCase {
  bool Dark;
  const char16_t* Language;
  bool Uninstall;
};

class PageContrast : public ::testing::TestWithParam<TContrastCase> {
 protected:
  void SetUp() override {
    TRukApplication::Instance().Initialize();
    skins_ = std::make_unique<TSourceSkinsScope>(GetParam().Dark);
    rukSetMessageDialogHook([](HWND, const std::u16string&, const std::u16string&, UINT) { return IDOK; });
    savedClass_ = ProductInfoClass;
    ProductInfoClass = &TProductInfoVexal::Create;
  }
  void TearDown() override {
    rukSetMessageDialogHook(nullptr);
    skins_.reset();
    ProductInfoClass = savedClass_;
  }

  // The demo product's setup files over a worker that ends at once.
  std::unique_ptr<TInstaller> MakeRun() {
    TTestPackageFiles setup = DemoSetupFiles();
    TTestPackageFiles product;
    if (GetParam().Uninstall) product[u"Uninstall.ini"] = "[Actions]\r\n";
    TInstallerServices services;
    services.CreateResources = [=](const IInstallerRun& run) {
      return std::make_unique<TInstallerResources>(run, MakeTestSetupPackage(setup), MakeTestSetupPackage(product));
    };
    services.CreateThread = [](TInstaller& installer) {
      return std::make_unique<TFakeInstallerThread>(
          installer, [](TInstaller& run, const std::atomic<bool>&) { run.PostNotify(incFinished, 0); });
    };
    services.ExecuteAsUser = [](const std::u16string&) {};
    auto installer = std::make_unique<TInstaller>(u"", services);
    installer->Resources().InitializeLanguages(GetParam().Language);
    if (GetParam().Uninstall) installer->SetDestPath(u"C:\\Vexal Contrast\\");
    return installer;
  }

 private:
  TInstallerProductInfoClass savedClass_ = nullptr;
  // The program's two skins, as the build embeds them in setup.exe.
  std::unique_ptr<TSourceSkinsScope> skins_;
};

bool PumpUntil(const std::function<bool()>& done) {
  const DWORD deadline = GetTickCount() + 10000;
  while (!done()) {
    if (GetTickCount() > deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    TRukApplication::Instance().ProcessMessages();
  }
  return true;
}
}  // namespace

TEST_P(PageContrast, EveryTextOfEveryPageIsReadable) {
  std::unique_ptr<TInstaller> run = MakeRun();
  {
    TInstallerForm form(*run);
    form.Show();
    const TInstallerPageList& pages = form.Pages();
    int measured = 0;
    for (int i = 0; i < pages.Count(); ++i) {
      TInstallerCustomPage& page = pages[i];
      if (!page.IsAvailable() || (form.ActivePage() && pages.IndexOf(form.ActivePage()) > i)) continue;
      form.SetActivePage(&page);
      // The progress page's worker ends at once and the window moves on.
      if (i + 2 == pages.Count()) ASSERT_TRUE(PumpUntil([&] { return form.ActivePage() == pages.LastPage(); }));
      const std::string where = rukToUtf8(form.ActivePage()->Name());
      ExpectReadableTexts(*form.ActivePage(), where);
      ++measured;
    }
    ExpectReadableTexts(form, "window");
    EXPECT_GE(measured, 3);
    form.Close();
  }
}

INSTANTIATE_TEST_SUITE_P(
    ThemesAndLanguages, PageContrast,
    ::testing::Values(TContrastCase{false, u"English.lng", false}, TContrastCase{true, u"English.lng", false},
                      TContrastCase{false, u"Russian.lng", false}, TContrastCase{true, u"Russian.lng", false},
                      TContrastCase{false, u"English.lng", true}, TContrastCase{true, u"English.lng", true}),
    [](const auto& info) {
      return std::string(info.param.Dark ? "Dark" : "Light") + (info.param.Uninstall ? "Uninstall" : "Install") +
             rukToUtf8(std::u16string(info.param.Language).substr(0, 2));
    });
