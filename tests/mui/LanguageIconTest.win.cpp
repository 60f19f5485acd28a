/*
 * Checks that LangGetInfo loads a language file's flag from the hexadecimal Icon value in its File
 * section, and that a damaged, empty or absent value leaves the given icon empty even when it held
 * a loaded image just before.
 */
#include <gtest/gtest.h>

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/Icon.h"
#include "Ruk/Base/MUI.h"

namespace {
// The product's English language file, found under the source folder given at build time.
const std::u16string kProductEnglish = u"" VEXAL_SOURCE_DIR "/product/setup/English.lng";

TRukLocalizationInfo InfoWithIcon(const TRukIniFile& file, TRukIcon& icon) {
  TRukLocalizationInfo info;
  // The call is expected to succeed for every value, bad icons included.
  EXPECT_TRUE(LangGetInfo(file, info, &icon));
  return info;
}
}  // namespace

TEST(LanguageIcon, TheProductsFlagLoads) {
  TRukIniFile english(kProductEnglish);
  TRukIcon icon;
  TRukLocalizationInfo info = InfoWithIcon(english, icon);
  EXPECT_EQ(info.LangId, 1033);
  ASSERT_FALSE(icon.Empty());
  EXPECT_EQ(icon.Width(), 16);
}

TEST(LanguageIcon, BadIconValuesLeaveTheIconEmpty) {
  TRukIniFile english(kProductEnglish);
  TRukIcon icon;
  InfoWithIcon(english, icon);
  ASSERT_FALSE(icon.Empty());

  // The product's own hexadecimal text, from which each damaged value is cut.
  std::u16string hex = english.ReadString(u"File", u"Icon", u"");
  struct Case {
    const char* what;
    std::u16string value;
  } cases[] = {
      {"not hexadecimal", u"zz" + hex.substr(2)},
      {"odd digits", hex.substr(1)},
      {"cut short", hex.substr(0, hex.size() / 2)},
      {"damaged image", hex.substr(0, 44) + std::u16string(hex.size() - 44, u'0')},
      {"empty", u""},
  };
  for (const Case& c : cases) {
    TRukIniFile file;
    file.WriteString(u"File", u"Icon", c.value);
    InfoWithIcon(english, icon);  // a loaded icon first, which must not survive
    InfoWithIcon(file, icon);
    EXPECT_TRUE(icon.Empty()) << c.what;
  }
  // A file with no Icon key at all.
  TRukIniFile withoutIcon;
  InfoWithIcon(english, icon);
  InfoWithIcon(withoutIcon, icon);
  EXPECT_TRUE(icon.Empty());
}
