// The demo product's texts on the player's pages: in every language each
// caption fits the box the page gives it, so nothing is cut off.
#include <gtest/gtest.h>

#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/UI/Win/Controls/CheckBox.h"
#include "Ruk/UI/Win/Controls/Label.h"
#include "Ruk/UI/Win/Controls/SkinPainting.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "tests/support/TestPaths.h"
#include "tests/wizard/ProductPageRun.h"

namespace {

// Reads each file under the demo product's setup folder whole into memory, keyed by its path after
// the root, so the run loads the demo's own script, languages and pictures instead of the small
// test product.
TTestPackageFiles DemoSetupFiles() {
  TTestPackageFiles files;
  const std::u16string root = TestSourcePath("product/setup") + u"\\";
  rukEnumFiles(root, {}, [&](const std::u16string& path) {
    TRukFileStream file(path, fmOpenRead | fmShareDenyNone);
    std::string bytes(static_cast<size_t>(file.Size()), '\0');
    file.ReadBuffer(bytes.data(), bytes.size());
    files[path.substr(root.size())] = bytes;
  }, rfkFiles, false);
  return files;
}

// Measures the caption in the control's current font on a screen DC; the inner scope ends the
// font's selection before the DC is released.
int TextWidth(TRukControl& control) {
  HDC dc = GetDC(nullptr);
  SIZE size{};
  {
    TRukSelection font(dc, control.CurrentFont());
    GetTextExtentPoint32W(dc, rukW(control.Caption()), static_cast<int>(control.Caption().size()), &size);
  }
  ReleaseDC(nullptr, dc);
  return size.cx;
}

// The room beside the box, as the check box paints its caption.
int CaptionRoom(TRukCheckBox& box) {
  // Falls back to 13 scaled pixels when the style gives the box mark no size, then takes off a
  // 6-pixel gap; if scaling leaves 13 and 6 as they are, a 100-pixel-wide box leaves 100 - 13 - 6
  // = 81 pixels for the caption.
  SIZE mark = rukStyleTextureFrameSize(box.Style(), 0, box.Dpi());
  if (mark.cx == 0) mark.cx = box.Scale(13);
  return box.BoundsRect().Width() - mark.cx - box.Scale(6);
}

// A fresh run for each language, since the language is chosen when the run is built; the demo
// files are read once and shared by all three runs.
TEST(ProductPageTexts, EveryCaptionFitsItsBoxInEveryLanguage) {
  const TTestPackageFiles setup = DemoSetupFiles();
  for (const char16_t* language : {u"English.lng", u"German.lng", u"Russian.lng"}) {
    TProductPageRun run(std::nullopt, language, setup);
    for (TVexalPage kind : {TVexalPage::Setup, TVexalPage::Addons, TVexalPage::Integration, TVexalPage::UninstallParams}) {
      TInstallerCustomPage& page = run.Show<TInstallerCustomPage>(kind);
      page.ForEachOwned([&](TRukComponent& component) {
        std::string where = rukToUtf8(language) + " " + rukToUtf8(page.Name()) + "." + rukToUtf8(component.Name());
        if (auto* box = dynamic_cast<TRukCheckBox*>(&component)) {
          EXPECT_FALSE(box->Caption().empty()) << where;
          EXPECT_LE(TextWidth(*box), CaptionRoom(*box)) << where;
        } else if (auto* label = dynamic_cast<TRukLabel*>(&component); label && !label->Name().empty()) {
          EXPECT_FALSE(label->Caption().empty()) << where;
          if (label->WordWrap()) EXPECT_LE(label->TextHeight(), label->BoundsRect().Height()) << where;
          else EXPECT_LE(TextWidth(*label), label->BoundsRect().Width()) << where;
        }
      });
      page.SetVisible(false);
    }
  }
}

}  // namespace
