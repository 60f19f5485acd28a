// The root collection follows the application's dark-mode flag.
#include <gtest/gtest.h>

#include "Ruk/UI/Skins/RootResourceCollection.h"
#include "Ruk/UI/Skins/Style.h"
#include "Ruk/UI/Win/Application.h"
#include "SkinTestFiles.h"

TEST(SkinTheme, DarkModeChangeReloadsTheOtherSkin) {
  TRukRootResourceCollectionImpl& root = TRukRootResourceCollectionImpl::Instance();
  // The source passes true to ReadSkinFileBytes only for the name RUKDEFAULTSKIN_DARK, so a reload
  // picks its file by the name the root asks for.
  root.SetSkinSource([](const std::u16string& name) {
    return std::optional<std::vector<uint8_t>>(ReadSkinFileBytes(name == u"RUKDEFAULTSKIN_DARK"));
  });
  TRukApplication& application = TRukApplication::Instance();
  // The override is set before the first LoadSkin so the test starts from a known flag.
  application.SetDarkModeOverride(false);
  root.LoadSkin(application.DarkMode());
  TRukStyle label(TRukStyles::Label);
  int repaints = 0;
  label.OnChanged = [&] { ++repaints; };
  EXPECT_EQ(label.Color(5), 0xFF000000u);

  // Only the flag changes here, with no LoadSkin call: the root must reload the other skin by
  // itself and fire the style's OnChanged exactly once.
  application.SetDarkModeOverride(true);
  EXPECT_TRUE(root.DarkSkin());
  EXPECT_EQ(label.Color(5), 0xFFF0F0F0u);
  EXPECT_EQ(repaints, 1);
  application.SetDarkModeOverride(false);
  EXPECT_FALSE(root.DarkSkin());
  EXPECT_EQ(label.Color(5), 0xFF000000u);

  // Clearing the override and putting back the module's skin source returns both singletons to the
  // state other tests expect.
  application.SetDarkModeOverride(std::nullopt);
  root.SetSkinSource(rukModuleSkinResource);
  root.LoadSkin(application.DarkMode());
}
