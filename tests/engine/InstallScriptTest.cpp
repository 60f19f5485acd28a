/*
 * Checks how TInstallerScript reads an installer XML: groups of file entries under setup and
 * product, settings, and language families. Load copies the text into a memory stream, rewinds it
 * and loads, so each test starts from a fresh script. kScript mixes the case of element names and
 * repeats a group to show that names match ignoring case and that repeated groups add up in
 * document order.
 */
#include "setup/core/portable/InstallScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Ruk/Base/Streams.h"

namespace {

std::unique_ptr<TInstallerScript> Load(std::string_view xml) {
  TRukMemoryStream stream;
  stream.WriteBuffer(xml.data(), xml.size());
  stream.SetPosition(0);
  auto script = std::make_unique<TInstallerScript>();
  script->LoadFromStream(stream);
  return script;
}

std::vector<std::u16string> Names(const TInstallerScriptGroup& group) {
  std::vector<std::u16string> names;
  for (const TInstallerScriptFile& file : group) names.push_back(file.Name);
  return names;
}

// Only File children count as entries: the Folder element is skipped, the lowercase file is read,
// and that entry's text names its source.
constexpr std::string_view kScript = R"(<?xml version="1.0" encoding="utf-8"?>
<installer>
  <SETUP><License>
    <File name="License_EN.rtf" lang-family="EN"/>
    <File name="License_RU.rtf" lang-family="ru"/>
  </License></SETUP>
  <product>
    <Settings>
      <Setting name="ProductName" value="Vexal"/>
      <Setting name="ProductVersion" value="5.30"/>
      <anything name="ProductVersion" value="5.40"/>
      <Setting value="no name"/>
    </Settings>
    <components>
      <File name="$DEST\Player.exe"/>
      <Folder name="$DEST\ignored.txt"/>
      <file name="$DEST\Docs\ReadMe.txt" lang-family="RU">Docs\ReadMe_RU.txt</file>
    </components>
    <Actions><File name="$DEST\Player.exe"/></Actions>
    <Shortcuts><File name="$DESKTOP\Vexal.lnk">$DEST\Player.exe</File></Shortcuts>
    <Components><File name="$DEST\Second.dll"/></Components>
  </product>
</installer>)";

TEST(InstallScript, ReadsGroupsAndEntries) {
  auto script = Load(kScript);
  // Both the components and Components groups feed one list, in the order they appear.
  EXPECT_EQ(Names(script->Components()),
            (std::vector<std::u16string>{u"$DEST\\Player.exe", u"$DEST\\Docs\\ReadMe.txt", u"$DEST\\Second.dll"}));
  EXPECT_EQ(Names(script->Actions()), std::vector<std::u16string>{u"$DEST\\Player.exe"});
  EXPECT_EQ(Names(script->License()), (std::vector<std::u16string>{u"License_EN.rtf", u"License_RU.rtf"}));
  ASSERT_EQ(script->Shortcuts().Count(), 1u);
  EXPECT_EQ(script->Shortcuts().Items(0).GetSourceName(), u"$DEST\\Player.exe");

  const TInstallerScriptFile& player = script->Components().Items(0);
  EXPECT_EQ(player.Source, u"");
  // With no text, the source name is derived from Name: $DEST\Player.exe gives Player.exe.
  EXPECT_EQ(player.GetSourceName(), u"Player.exe");
  const TInstallerScriptFile& readme = script->Components().Items(1);
  EXPECT_EQ(readme.GetSourceName(), u"Docs\\ReadMe_RU.txt");
  EXPECT_EQ(readme.LanguageFamily, u"RU");
}

TEST(InstallScript, FamiliesMatchIgnoringCaseAndEmptyMeansEvery) {
  auto script = Load(kScript);
  const TInstallerScriptFile& readme = script->Components().Items(1);
  EXPECT_TRUE(readme.MatchesFamily(u"ru"));
  EXPECT_FALSE(readme.MatchesFamily(u"EN"));
  EXPECT_TRUE(script->Components().Items(0).MatchesFamily(u"DE"));

  const TInstallerScriptFile* license = script->License().FindByFamily(u"RU");
  ASSERT_NE(license, nullptr);
  EXPECT_EQ(license->Name, u"License_RU.rtf");
  EXPECT_EQ(script->License().FindByFamily(u"DE"), nullptr);
}

TEST(InstallScript, TheLastSettingOfANameWins) {
  auto script = Load(kScript);
  // Setting names match ignoring case, any element name inside Settings counts, and the later 5.40
  // replaces 5.30; a missing name gives an empty string.
  EXPECT_EQ(script->GetSetting(u"productversion"), u"5.40");
  EXPECT_EQ(script->GetSetting(u"ProductName"), u"Vexal");
  EXPECT_EQ(script->GetSetting(u"Publisher"), u"");
  // The list keeps every element, both ProductVersion lines included, as name=value text, while
  // GetSetting takes the last match.
  EXPECT_EQ(script->Settings().Count(), 4u);
  EXPECT_EQ(script->Settings()[3], u"=no name");
}

TEST(InstallScript, AGroupWithOnlyTextIsOneEntryForEveryLanguage) {
  auto script = Load(
      "<r><setup><license>License.rtf</license></setup>"
      "<product><Components>Player.exe</Components><Actions><x/>text</Actions></product></r>");
  // A group holding only text becomes one entry named by that text with no family, so it matches
  // any language.
  ASSERT_EQ(script->License().Count(), 1u);
  EXPECT_EQ(script->License().Items(0).Name, u"License.rtf");
  EXPECT_TRUE(script->License().Items(0).MatchesFamily(u"DE"));
  EXPECT_EQ(Names(script->Components()), std::vector<std::u16string>{u"Player.exe"});
  // Once a group has child elements its text is not read, and children that are not File add
  // nothing.
  EXPECT_EQ(script->Actions().Count(), 0u);  // children, none of them File
}

TEST(InstallScript, MissingPartsLeaveGroupsEmpty) {
  auto noProduct = Load("<r><setup><license><File name=\"L.rtf\"/></license></setup></r>");
  EXPECT_EQ(noProduct->License().Count(), 1u);
  EXPECT_EQ(noProduct->Components().Count(), 0u);
  EXPECT_EQ(noProduct->Settings().Count(), 0u);
  EXPECT_EQ(noProduct->GetSetting(u"ProductName"), u"");

  // A license group directly under the root, outside setup, is not read.
  auto noLicense = Load("<r><license><File name=\"L.rtf\"/></license><product/></r>");
  EXPECT_EQ(noLicense->License().Count(), 0u);

  // Input with no elements loads without error and leaves every group empty.
  auto empty = Load("    ");
  EXPECT_EQ(empty->Components().Count(), 0u);
}

TEST(InstallScript, ADamagedScriptKeepsWhatWasReadBeforeTheDamage) {
  auto script = Load(
      "<r><product><Components><File name=\"a\"/><File name=\"b\"/><File name=\"c\" &bad;/>"
      "</Components></product></r>");
  // The malformed third element stops reading, but Load does not throw, and the two entries read
  // before it stay.
  EXPECT_EQ(Names(script->Components()), (std::vector<std::u16string>{u"a", u"b"}));
}

}  // namespace
