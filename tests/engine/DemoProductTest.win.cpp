// The demo product that the build packs into setup.exe: its script, its
// languages and its files fit together.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "EngineFixture.h"
#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/UI/Win/Controls/Image.h"
#include "Ruk/UI/Win/Fonts.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "tests/support/TestPaths.h"

namespace {

// Every file below the folders, named by its path below its folder.
TTestFiles FolderFiles(std::initializer_list<std::u16string> folders) {
  // Files of a later folder replace those of an earlier one with the same relative path, since
  // both go to the same map key.
  TTestFiles files;
  for (const std::u16string& folder : folders) {
    const std::u16string root = rukIncludeTrailingPathDelimiter(folder);
    rukEnumFiles(root, {}, [&](const std::u16string& path) {
      // Read with shared access, then copied whole as bytes.
      TRukFileStream file(path, fmOpenRead | fmShareDenyNone);
      std::string bytes(static_cast<size_t>(file.Size()), '\0');
      file.ReadBuffer(bytes.data(), bytes.size());
      files[path.substr(root.size())] = bytes;
    }, rfkFiles, true);
  }
  return files;
}

class DemoProduct : public ::testing::Test {
 protected:
  // Built once for the suite, so every test shares run_. Tests that set destPath or the language
  // change it for the tests that follow.
  static void SetUpTestSuite() {
    run_ = new TTestRun(FolderFiles({TestSourcePath("product/setup"), TestBinaryPath("product-standins/setup")}),
                        FolderFiles({TestSourcePath("product/files"), TestBinaryPath("product-standins/files")}));
  }
  static void TearDownTestSuite() { delete run_; }
  static TTestRun* run_;
};
TTestRun* DemoProduct::run_ = nullptr;

TEST_F(DemoProduct, EveryComponentIsInThePackages) {
  const TInstallerScript& script = run_->resources->Script();
  EXPECT_EQ(run_->productInfo->GetName(), u"Vexal");
  EXPECT_EQ(run_->productInfo->GetVersionId(), 5400);
  ASSERT_GT(script.Components().Count(), 0u);
  for (const TInstallerScriptFile& file : script.Components()) {
    EXPECT_NO_THROW(run_->resources->GetStream(file.GetSourceName())) << rukToUtf8(file.GetSourceName());
    // Each target lies under $DEST, so ExpandPath puts every file inside the destination.
    EXPECT_TRUE(rukStartsText(u"$DEST\\", file.Name)) << rukToUtf8(file.Name);
  }
  for (const char16_t* family : {u"EN", u"RU"}) {
    const TInstallerScriptFile* license = script.License().FindByFamily(family);
    ASSERT_NE(license, nullptr);
    EXPECT_EQ(license->LanguageFamily, family);
  }
}

TEST_F(DemoProduct, EveryLanguageHasEveryEnglishKeyAndAFlag) {
  TInstallerResources& resources = *run_->resources;
  ASSERT_GE(resources.LanguageFiles().Count(), 3u);
  TRukIniFile english;
  english.LoadFromStream(*resources.GetStream(u"English.lng"));
  std::set<std::u16string> families;
  for (size_t i = 0; i < resources.LanguageFiles().Count(); ++i) {
    const std::u16string& name = resources.LanguageFiles()[i];
    TRukIniFile language;
    language.LoadFromStream(*resources.GetStream(name));
    EXPECT_EQ(language.Encoding(), TRukTextEncoding::UTF8()) << rukToUtf8(name);
    // Every key of every English section must exist in each language, English included.
    for (size_t s = 0; s < english.SectionCount(); ++s) {
      TRukStringList keys;
      english.ReadKeys(english.SectionName(s), keys);
      for (size_t k = 0; k < keys.Count(); ++k)
        EXPECT_TRUE(language.ValueExists(english.SectionName(s), keys[k]))
            << rukToUtf8(name) << " [" << rukToUtf8(english.SectionName(s)) << "] " << rukToUtf8(keys[k]);
    }
    EXPECT_NE(language.ReadString(u"File", u"Name", u""), u"");
    EXPECT_NE(language.ReadInteger(u"File", u"LangId", 0), 0);
    families.insert(language.ReadString(u"File", u"Family", u""));

    TRukMemoryStream icon;
    ASSERT_TRUE(language.ReadStream(u"File", u"Icon", icon)) << rukToUtf8(name);
    // The call returns the offset of the best 16 x 16 image in the icon directory, and 0 when
    // there is none; that image is then built into a real icon.
    int offset = LookupIconIdFromDirectoryEx(icon.Memory(), TRUE, 16, 16, LR_DEFAULTCOLOR);
    ASSERT_GT(offset, 0);
    HICON handle = CreateIconFromResourceEx(icon.Memory() + offset, static_cast<DWORD>(icon.Size() - offset), TRUE,
                                            0x00030000, 16, 16, LR_DEFAULTCOLOR);
    EXPECT_NE(handle, nullptr) << rukToUtf8(name);
    if (handle) DestroyIcon(handle);
  }
  EXPECT_EQ(families, (std::set<std::u16string>{u"EN", u"RU", u"DE"}));
}

TEST_F(DemoProduct, EachLanguagePicksItsComponentsAndLicense) {
  TInstallerResources& resources = *run_->resources;
  // Lets ExpandPath resolve $DEST into absolute targets.
  run_->destPath = u"C:\\Program Files\\Vexal\\";
  for (const char16_t* file : {u"English.lng", u"Russian.lng", u"German.lng"}) {
    resources.InitializeLanguages(file);
    std::set<std::u16string> targets;
    for (const TInstallerScriptFile& entry : resources.Script().Components())
      if (entry.MatchesFamily(resources.GetLanguageFamily()))
        EXPECT_TRUE(targets.insert(resources.ExpandPath(entry.Name)).second) << "one source per target";
    EXPECT_TRUE(targets.count(u"C:\\Program Files\\Vexal\\Docs\\ReadMe.txt")) << rukToUtf8(file);
    EXPECT_TRUE(targets.count(u"C:\\Program Files\\Vexal\\System\\vexal_menu64.dll"));
    std::unique_ptr<TRukStream> license = resources.GetLicenseStream();
    ASSERT_NE(license, nullptr);
    // Six zeroed bytes with five read keep the text terminated for EXPECT_STREQ.
    char head[6] = {};
    license->ReadBuffer(head, 5);
    EXPECT_STREQ(head, "{\\rtf");
    EXPECT_NE(resources.GetString(u"Common", u"Caption").find(u"Vexal"), std::u16string::npos);
    // The two characters backslash and n must not survive in the text GetString returns.
    EXPECT_EQ(resources.GetString(u"Common", u"QM").find(u"\\n"), std::u16string::npos);
  }
}

// Largest channel difference between two colours.
int ColorDistance(COLORREF a, COLORREF b) {
  // For example, RGB(38, 38, 38) against RGB(40, 30, 38) gives 8.
  return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                   std::abs(GetBValue(a) - GetBValue(b))});
}

TEST_F(DemoProduct, WizardPicturesDecodeAtTheSizesTheyAreDrawnAt) {
  TInstallerResources& resources = *run_->resources;
  // Header and side pictures are stretched into 640 x 53 and 188 x 435 and
  // stored twice as large; the add-ons page draws its picture at its own size.
  const std::u16string addons = resources.GetStrings(u"addons.ini")->Values(u"I0");
  const struct {
    std::u16string name;
    int width, height;
  } pictures[] = {{u"header.png", 1280, 106},     {u"header_dark.png", 1280, 106}, {u"wizard_light.png", 376, 870},
                  {u"wizard_dark.png", 376, 870}, {addons, 180, 220}};
  for (const auto& expected : pictures) {
    std::unique_ptr<TRukPicture> picture = resources.GetImage(expected.name);
    EXPECT_EQ(picture->Width(), expected.width) << rukToUtf8(expected.name);
    EXPECT_EQ(picture->Height(), expected.height) << rukToUtf8(expected.name);
  }
}

TEST_F(DemoProduct, HeaderPicturesLeaveTheTextAreaPlain) {
  // The window writes the page's title and description over the header from
  // 144 pixels on, inset 6 from the top and 12 from the bottom; only the page
  // background may show there, or the text would sit on artwork.
  const struct {
    const char16_t* name;
    COLORREF background;
  } headers[] = {{u"header.png", RGB(255, 255, 255)}, {u"header_dark.png", RGB(38, 38, 38)}};
  for (const auto& header : headers) {
    std::unique_ptr<TRukPicture> picture = run_->resources->GetImage(header.name);
    const int width = picture->Width(), height = picture->Height();
    TRukMemoryCanvas canvas(nullptr, width, height);
    picture->Draw(canvas.Dc(), RECT{0, 0, width, height});
    // Drawing must be finished before GetPixel reads the canvas.
    GdiFlush();
    // 1280 / 640 gives 2, so the text area starts at x = 288.
    const int scale = width / 640;
    int farthest = 0;
    // At scale 2 this samples every second row from 12 to 93 and every third column from 288 to
    // 1247, allowing 12 per channel.
    for (int y = 6 * scale; y < height - 12 * scale; y += 2)
      for (int x = 144 * scale; x < width - 16 * scale; x += 3)
        farthest = std::max(farthest, ColorDistance(GetPixel(canvas.Dc(), x, y), header.background));
    EXPECT_LE(farthest, 12) << rukToUtf8(header.name);
  }
}

TEST_F(DemoProduct, PageTitlesAndDescriptionsFitTheHeaderOfEveryLanguage) {
  // The window writes them on one line each, right-aligned in the header's
  // text area: 640 less 144 on the left and 16 on the right, at 96 DPI.
  constexpr int kTextAreaWidth = 640 - 144 - 16;
  TInstallerResources& resources = *run_->resources;
  TRukIniFile english;
  english.LoadFromStream(*resources.GetStream(u"English.lng"));
  TRukMemoryCanvas canvas(nullptr, 1, 1);
  auto width = [&](const std::u16string& text, int points) {
    // Titles are measured at 11 points and descriptions at 8, at 96 DPI.
    HGDIOBJ old = SelectObject(canvas.Dc(), rukFont(TRukFontSpec{.Name = u"Segoe UI", .Size = points}, 96));
    SIZE size{};
    GetTextExtentPoint32W(canvas.Dc(), rukW(text), static_cast<int>(text.size()), &size);
    SelectObject(canvas.Dc(), old);
    return static_cast<int>(size.cx);
  };
  for (const char16_t* file : {u"English.lng", u"Russian.lng", u"German.lng"}) {
    resources.InitializeLanguages(file);
    // Sections come from English, so every language is measured on the English set of pages.
    for (size_t s = 0; s < english.SectionCount(); ++s) {
      const std::u16string& section = english.SectionName(s);
      const std::string where = rukToUtf8(file) + " " + rukToUtf8(section);
      EXPECT_LE(width(resources.GetString(section, u"Title"), 11), kTextAreaWidth) << where;
      EXPECT_LE(width(resources.GetString(section, u"Description"), 8), kTextAreaWidth) << where;
    }
  }
}

}  // namespace
