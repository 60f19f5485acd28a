// Shortcuts of the script go only where the user allowed, skip documents on
// newer systems, and leave a shortcut alone that already leads to its target.
#include <gtest/gtest.h>

#include <windows.h>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Handles.h"
#include "Ruk/Base/Win/Shell.h"
#include "setup/product/actions/InstallerActionShortcuts.h"
#include "tests/product/ActionRun.h"

namespace {
// Unique per process: the common desktop and start menu are shared.
const std::u16string kName = u"Vexal Shortcut Test " + rukIntToStr(GetCurrentProcessId());

// Three shortcuts under the per-process name: one on the desktop and two in a start menu folder.
// Only the last one leads to a document, ReadMe.txt, rather than a program.
std::string ShortcutScript() {
  const std::string name = rukToUtf8(kName);
  return "<Shortcuts>"
         "<File name=\"$DESKTOP\\" + name + ".lnk\">$DEST\\Vexal.exe</File>"
         "<File name=\"$STARTMENU\\" + name + "\\Vexal.lnk\">$DEST\\Vexal.exe</File>"
         "<File name=\"$STARTMENU\\" + name + "\\Read me.lnk\">$DEST\\ReadMe.txt</File>"
         "</Shortcuts>";
}

// If the attributes cannot be read, the value-initialised data yields an all-zero time.
FILETIME LastWrite(const std::u16string& fileName) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExW(rukW(fileName), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

class Shortcuts : public ::testing::Test {
 protected:
  void SetUp() override { Prepare(u"/AUTO"); }
  void TearDown() override { RemoveShortcuts(); }

  void Prepare(const std::u16string& switches) {
    // Resetting first destroys the old run before the new one is built, so two runs never exist at
    // once.
    run.reset();  // one run object at a time
    run = std::make_unique<TActionRun>(switches, ShortcutScript());
    // The link targets must exist on disk before the action runs, so a failed write stops the
    // test.
    ASSERT_TRUE(TOsTestFolder::WriteFile(Dest(u"Vexal.exe")));
    ASSERT_TRUE(TOsTestFolder::WriteFile(Dest(u"ReadMe.txt")));
    ASSERT_TRUE(TOsTestFolder::WriteFile(Dest(u"Other.exe")));
  }
  // TearDown calls this, so the shared common desktop and start menu keep no test links even after
  // a failure.
  void RemoveShortcuts() {
    rukDeleteFile(DesktopLink());
    rukDeleteDirectory(MenuFolder(), true);
  }
  std::u16string Dest(const std::u16string& name) const { return run->destination + name; }
  std::u16string DesktopLink() const { return run->Installer().Resources().CommonDesktopPath() + kName + u".lnk"; }
  std::u16string MenuFolder() const { return run->Installer().Resources().CommonProgramsPath() + kName + u"\\"; }
  void Execute(bool win8OrLater) {
    // The unary + turns each captureless lambda into a plain function pointer, giving both
    // branches of ?: one type. That function tells the action whether the system counts as Windows
    // 8 or later.
    TInstallerActionShortcuts action(win8OrLater ? +[] { return true; } : +[] { return false; });
    action.Execute();
  }

  std::unique_ptr<TActionRun> run;
};
}  // namespace

TEST_F(Shortcuts, DocumentsAreLinkedOnlyBeforeWindows8) {
  Execute(true);
  EXPECT_EQ(rukShellGetLinkTarget(DesktopLink()), Dest(u"Vexal.exe"));
  EXPECT_EQ(rukShellGetLinkTarget(MenuFolder() + u"Vexal.lnk"), Dest(u"Vexal.exe"));
  EXPECT_FALSE(rukFileExists(MenuFolder() + u"Read me.lnk"));

  // With false, the document shortcut is created as well.
  Execute(false);
  EXPECT_EQ(rukShellGetLinkTarget(MenuFolder() + u"Read me.lnk"), Dest(u"ReadMe.txt"));
}

TEST_F(Shortcuts, OnlyThePlacesTheUserAllowed) {
  // Turning off only the desktop leaves the start menu entries in place. Turning off both then
  // creates not even the menu folder.
  run->Settings().WriteBool(u"Integration", u"ShortcutDesktop", false);
  Execute(false);
  EXPECT_FALSE(rukFileExists(DesktopLink()));
  EXPECT_TRUE(rukFileExists(MenuFolder() + u"Vexal.lnk"));
  RemoveShortcuts();

  run->Settings().WriteBool(u"Integration", u"ShortcutStartMenu", false);
  Execute(false);
  EXPECT_FALSE(rukFileExists(DesktopLink()));
  EXPECT_FALSE(rukDirectoryExists(MenuFolder()));
}

TEST_F(Shortcuts, PortableRunWithoutChoicesCreatesNone) {
  // A portable run with /AUTO leaves the integration choices unset, and that is enough to get no
  // shortcuts at all.
  Prepare(u"/AUTO /PORTABLE");
  Execute(false);
  EXPECT_FALSE(rukFileExists(DesktopLink()));
  EXPECT_FALSE(rukDirectoryExists(MenuFolder()));
}

TEST_F(Shortcuts, SameTargetIsKeptOtherTargetIsRewritten) {
  ASSERT_TRUE(rukForceDirectories(MenuFolder()));
  // The desktop link already leads to Vexal.exe, while the menu link leads to Other.exe and so
  // must be rewritten.
  ASSERT_TRUE(rukShellCreateLink(DesktopLink(), Dest(u"Vexal.exe")));
  ASSERT_TRUE(rukShellCreateLink(MenuFolder() + u"Vexal.lnk", Dest(u"Other.exe")));
  // An old date shows whether a shortcut was written again.
  const FILETIME old{0xD53E8000, 0x01BF4A3A};  // 2000-01-01
  for (const std::u16string& link : {DesktopLink(), MenuFolder() + u"Vexal.lnk"}) {
    // Write-attributes access is all that SetFileTime needs here, and sharing mode 0 holds the
    // file only while this handle lives.
    TRukHandle file(CreateFileW(rukW(link), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file && SetFileTime(file.Get(), nullptr, nullptr, &old));
  }

  Execute(true);
  const FILETIME kept = LastWrite(DesktopLink()), rewritten = LastWrite(MenuFolder() + u"Vexal.lnk");
  EXPECT_EQ(CompareFileTime(&old, &kept), 0);
  EXPECT_NE(CompareFileTime(&old, &rewritten), 0);
  EXPECT_EQ(rukShellGetLinkTarget(MenuFolder() + u"Vexal.lnk"), Dest(u"Vexal.exe"));
}

// The summary is a heading followed by one line per allowed place. When no place is allowed it is
// an empty string, not a bare heading.
TEST_F(Shortcuts, SummaryNamesThePlaces) {
  TInstallerActionShortcuts action;
  EXPECT_EQ(run->Summary(action), u"Shortcuts\r\nDesktop\r\nStart menu\r\n");
  run->Settings().WriteBool(u"Integration", u"ShortcutDesktop", false);
  EXPECT_EQ(run->Summary(action), u"Shortcuts\r\nStart menu\r\n");
  run->Settings().WriteBool(u"Integration", u"ShortcutStartMenu", false);
  EXPECT_EQ(run->Summary(action), u"");
}
