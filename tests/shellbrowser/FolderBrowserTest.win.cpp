// The folder browser driven through its real modal dialog: each test hands
// the open dialog to a step that acts as the user would, then reads what
// the browser returned.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Handles.h"
#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/InputQuery.h"
#include "Ruk/UI/Win/ShellBrowser/FolderBrowser.h"
#include "tests/support/FolderBrowserDriver.h"
#include "tests/support/ScratchFolder.h"

namespace {
namespace fs = std::filesystem;

// The shell asks before it sends a folder to the recycle bin; the user says yes.
void CALLBACK AnswerYes(HWND, UINT, UINT_PTR, DWORD) {
  // Timer callback for the delete test. It scans the test thread's windows and posts both Yes and
  // OK to each visible window whose class name is #32770, so either kind of confirmation button
  // answers. Returning TRUE keeps the enumeration going.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (IsWindowVisible(window) && lstrcmpW(name, L"#32770") == 0) {
          PostMessageW(window, WM_COMMAND, IDYES, 0);
          PostMessageW(window, WM_COMMAND, IDOK, 0);
        }
        return TRUE;
      },
      0);
}

// Posted clicks and keys act only when messages are processed. Five rounds with short sleeps let
// them, and any timers, take effect inside a step before its checks run, rather than after the
// step returns to the modal loop.
void Pump() {
  for (int i = 0; i < 5; ++i) {
    TRukApplication::Instance().ProcessMessages();
    Sleep(10);
  }
}

void Click(TRukControl& control) {
  // Posts a button press and release at client point (3, 3). The click is handled only when
  // messages are next processed.
  PostMessageW(control.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  PostMessageW(control.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

void Key(HWND target, WPARAM key) {
  PostMessageW(target, WM_KEYDOWN, key, 0);
  // The key-up sets the previous-state and transition bits of lParam, as a real key release does.
  PostMessageW(target, WM_KEYUP, key, 0xC0000000);
}

// SetWindowTextW takes effect at once, unlike the posted input above, so checks placed right after
// a Type already see the edit's reaction.
void Type(TRukEdit& edit, const std::u16string& text) { SetWindowTextW(edit.InnerHandle(), rukW(text)); }

// Creates the folder if it is missing and returns its path with a trailing delimiter, the form the
// browser reports. Calling it on an existing folder only yields the expected path.
std::u16string Folder(const TScratchFolder& scratch, const char* relative) {
  fs::create_directories(scratch.Path() / relative);
  return rukIncludeTrailingPathDelimiter((scratch.Path() / relative).u16string());
}

class FolderBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    TRukApplication::Instance().Initialize();
    // Clears the section where the browser keeps its placement, so no test starts from a rectangle
    // stored by an earlier one.
    TRukShellFolderBrowser::Store().EraseSection(u"Dialog");
  }
  void TearDown() override {
    StopWatchdog();
    // Clears the name-prompt hook, whose lambda refers to locals of the new-folder test.
    rukSetInputQueryHook(nullptr);
  }
  TRukCoInitializeScope com_;
  TScratchFolder scratch_{"browser"};
};

TEST_F(FolderBrowser, StartsAtThePathMirrorsItInTheEditAndCancelKeepsThePath) {
  std::u16string start = Folder(scratch_, "Programs\\Player");
  std::u16string path = start;
  // The step runs while Execute's modal dialog is open. The Escape it posts to the focused tree
  // closes the dialog as cancelled once the step returns.
  WhenShown([&](TRukShellFolderBrowserDialog& dialog) {
    EXPECT_TRUE(rukSameText(dialog.Tree().FocusedPath(), start)) << rukToUtf8(dialog.Tree().FocusedPath());
    ASSERT_NE(dialog.PathEdit(), nullptr);
    EXPECT_TRUE(rukSameText(dialog.PathEdit()->Text(), start));
    EXPECT_TRUE(dialog.NewFolderButton().Enabled());
    EXPECT_EQ(GetFocus(), dialog.Tree().Handle()) << "the tree is the active control";
    Key(GetFocus(), VK_ESCAPE);
  });
  EXPECT_FALSE(TRukShellFolderBrowser::Execute(path, nullptr));
  EXPECT_EQ(path, start);
}

TEST_F(FolderBrowser, ATypedPathLosesItsQuotesAndASecondBrowserIsRefused) {
  std::u16string start = Folder(scratch_, "a");
  std::u16string typed = scratch_.File("typed\\not yet there");
  struct Case { std::u16string text, expected; };
  // Surrounding spaces and matching double or single quotes are stripped. Mismatched quotes, as in
  // the third case, stay in the path. The typed folder does not exist, yet it is still returned.
  for (const Case& c : {Case{u"  \"" + typed + u"\"  ", typed}, Case{u"'" + typed + u"'", typed},
                        Case{u"\"" + typed + u"'", u"\"" + typed + u"'"}}) {
    std::u16string path = start;
    WhenShown([&](TRukShellFolderBrowserDialog& dialog) {
      std::u16string other = u"C:\\";
      // A nested Execute while a browser is open returns false at once and leaves its argument
      // unchanged.
      EXPECT_FALSE(TRukShellFolderBrowser::Execute(other, nullptr)) << "only one browser at a time";
      EXPECT_EQ(other, u"C:\\");
      Type(*dialog.PathEdit(), c.text);
      EXPECT_FALSE(dialog.Tree().HasFocusedFolder()) << "typing takes the focus off the tree";
      EXPECT_FALSE(dialog.NewFolderButton().Enabled());
      Click(dialog.OkButton());
    });
    EXPECT_TRUE(TRukShellFolderBrowser::Execute(path, nullptr));
    EXPECT_EQ(path, c.expected);
  }
}

TEST_F(FolderBrowser, ConfirmingWithoutFolderOrTextChangesNothing) {
  std::u16string path = Folder(scratch_, "kept");
  WhenShown([&](TRukShellFolderBrowserDialog& dialog) {
    Type(*dialog.PathEdit(), u"   ");
    // With only spaces typed and no folder focused, there is nothing to return. Enter ends the
    // dialog with false and keeps path.
    Key(dialog.PathEdit()->InnerHandle(), VK_RETURN);  // Enter confirms
  });
  EXPECT_FALSE(TRukShellFolderBrowser::Execute(path, nullptr));
  EXPECT_EQ(path, Folder(scratch_, "kept"));
}

TEST_F(FolderBrowser, NewFolderTakesTheFirstFreeNumberedName) {
  std::u16string parent = Folder(scratch_, "parent");
  Folder(scratch_, "parent\\New folder");
  Folder(scratch_, "parent\\Music");
  std::u16string answer;
  bool confirm = true;
  // Stands in for the name prompt. It checks the caption and the prefilled default, then answers
  // with the current case's text and choice.
  rukSetInputQueryHook([&](HWND, const std::u16string& caption, std::u16string& value) {
    EXPECT_EQ(caption, TRukApplication::Instance().TextNewFolder);
    EXPECT_EQ(value, caption) << "prefilled with the default name";
    value = answer;
    return confirm;
  });
  std::u16string path = parent;
  WhenShown([&](TRukShellFolderBrowserDialog& dialog) {
    struct Case { std::u16string answer; bool confirm; const char* created; };
    // A cancelled prompt creates nothing. A taken name gets the first free number: New folder
    // gives (2), and an empty answer falls back to the default and gives (3). Names clash without
    // regard to case, so music beside Music becomes music (2). Backslashes are dropped, so
    // sub\..\..\Escape becomes one folder, sub....Escape.
    for (const Case& c : {Case{u"Cancelled", false, nullptr}, Case{u"New folder", true, "New folder (2)"}, Case{u"", true, "New folder (3)"},
                          Case{u"music", true, "music (2)"}, Case{u"sub\\..\\..\\Escape", true, "sub....Escape"}}) {
      // NewFolder focuses the folder it creates, so each case focuses the parent again first.
      ASSERT_TRUE(dialog.Tree().SelectPath(parent));
      answer = c.answer;
      confirm = c.confirm;
      dialog.NewFolder();
      if (!c.created) {
        EXPECT_FALSE(fs::exists(scratch_.Path() / "parent" / "Cancelled"));
        continue;
      }
      std::u16string created = Folder(scratch_, (std::string("parent\\") + c.created).c_str());
      EXPECT_TRUE(rukSameText(dialog.Tree().FocusedPath(), created)) << rukToUtf8(dialog.Tree().FocusedPath());
    }
    EXPECT_FALSE(fs::exists(scratch_.Path() / "Escape")) << "a name cannot leave the focused folder";
    Click(dialog.OkButton());
  });
  // OK returns the last folder created, which NewFolder left focused.
  ASSERT_TRUE(TRukShellFolderBrowser::Execute(path, nullptr));
  EXPECT_TRUE(rukSameText(path, parent + u"sub....Escape\\")) << rukToUtf8(path);
}

TEST_F(FolderBrowser, DeleteSendsTheFolderAwayAndF5ShowsNewFolders) {
  std::u16string parent = Folder(scratch_, "tree");
  std::u16string doomed = Folder(scratch_, "tree\\doomed");
  std::u16string path = doomed;
  WhenShown([&](TRukShellFolderBrowserDialog& dialog) {
    HWND tree = dialog.Tree().Handle();
    Folder(scratch_, "tree\\appeared");
    Key(tree, VK_F5);
    Pump();
    EXPECT_TRUE(rukSameText(dialog.Tree().FocusedPath(), doomed)) << "F5 keeps the focused folder";
    ASSERT_TRUE(dialog.Tree().SelectPath(parent));
    auto captions = dialog.Tree().FocusedChildCaptions();
    EXPECT_EQ(captions, (std::vector<std::u16string>{u"appeared", u"doomed"}));
    ASSERT_TRUE(dialog.Tree().SelectPath(doomed));
    // A window-less thread timer. The confirmation runs its own message loop, which dispatches the
    // timer, so AnswerYes can accept the deletion.
    UINT_PTR answering = SetTimer(nullptr, 0, 100, AnswerYes);
    Key(tree, VK_DELETE);
    Pump();
    KillTimer(nullptr, answering);
    EXPECT_FALSE(fs::exists(scratch_.Path() / "tree" / "doomed"));
    // After the delete, focus falls back to the parent, and the deleted folder disappears from the
    // parent's children.
    EXPECT_TRUE(rukSameText(dialog.Tree().FocusedPath(), parent));
    EXPECT_EQ(dialog.Tree().FocusedChildCaptions(), std::vector<std::u16string>{u"appeared"});
    Click(dialog.CancelButton());
  });
  EXPECT_FALSE(TRukShellFolderBrowser::Execute(path, nullptr));
}

TEST_F(FolderBrowser, AMovedDialogOpensWhereItWasLeftAnUnmovedOneIsCentredAgain) {
  std::u16string path = Folder(scratch_, "placed");
  TRukRect moved;
  WhenShown([&](TRukShellFolderBrowserDialog& dialog) {
    RECT r;
    GetWindowRect(dialog.Handle(), &r);
    // Moves the dialog by (40, 30), grows it by (50, 20), then reads back the rectangle the window
    // actually got.
    SetWindowPos(dialog.Handle(), nullptr, r.left + 40, r.top + 30, r.right - r.left + 50, r.bottom - r.top + 20,
                 SWP_NOZORDER);
    GetWindowRect(dialog.Handle(), &r);
    moved = {r.left, r.top, r.right, r.bottom};
    Click(dialog.CancelButton());
  });
  TRukShellFolderBrowser::Execute(path, nullptr);
  // Closing the dialog, even by Cancel, stores the moved rectangle under Dialog/FolderBrowser.
  EXPECT_EQ(TRukShellFolderBrowser::Store().ReadRect(u"Dialog", u"FolderBrowser", {}), moved);

  WhenShown([&](TRukShellFolderBrowserDialog& dialog) {
    RECT r;
    GetWindowRect(dialog.Handle(), &r);
    EXPECT_EQ((TRukRect{r.left, r.top, r.right, r.bottom}), moved);
    Click(dialog.CancelButton());
  });
  TRukShellFolderBrowser::Execute(path, nullptr);
  // Closing a dialog that was not moved removes the stored value, so the next opening is centred.
  EXPECT_FALSE(TRukShellFolderBrowser::Store().ValueExists(u"Dialog", u"FolderBrowser"));
}

TEST_F(FolderBrowser, RememberedFolderAndIncludeSubfoldersFlag) {
  std::u16string chosen = Folder(scratch_, "remembered");
  TRukFolderBrowserOptions options;
  options.RecursionCheckBox = true;
  TRukShellTreePaths paths;
  bool include = true;
  WhenShown([&](TRukShellFolderBrowserDialog& dialog) {
    ASSERT_NE(dialog.RecursionCheckBox(), nullptr);
    // The box starts from include, which is true here. In this mode the new-folder button is
    // hidden.
    EXPECT_TRUE(dialog.RecursionCheckBox()->Checked());
    EXPECT_FALSE(dialog.NewFolderButton().Visible());
    dialog.Tree().SelectPath(chosen);
    Click(*dialog.RecursionCheckBox());
    // Pump lets the click toggle the box before OK is clicked, so include comes back false.
    Pump();
    Click(dialog.OkButton());
  });
  ASSERT_TRUE(TRukShellFolderBrowser::Execute(paths, include, nullptr, options, {}, u"Pick", u"Music"));
  EXPECT_FALSE(include);
  ASSERT_EQ(paths.Count(), 1u);
  EXPECT_TRUE(rukSameText(paths[0].Path, chosen));

  WhenShown([&](TRukShellFolderBrowserDialog& dialog) {
    EXPECT_TRUE(rukSameText(dialog.Tree().FocusedPath(), chosen)) << rukToUtf8(dialog.Tree().FocusedPath());
    Click(dialog.CancelButton());
  });
  // A second call with the same last argument opens focused on the chosen folder.
  EXPECT_FALSE(TRukShellFolderBrowser::Execute(paths, include, nullptr, options, {}, {}, u"Music"));
}

TEST(ShellTreePaths, EachPathOnceInOrder) {
  TRukShellTreePaths paths;
  EXPECT_TRUE(paths.Add(u"C:\\B\\", true));
  EXPECT_TRUE(paths.Add(u"C:\\A\\", false));
  EXPECT_FALSE(paths.Add(u"c:\\b\\", false));
  EXPECT_FALSE(paths.Add(u"", false));
  ASSERT_EQ(paths.Count(), 2u);
  EXPECT_EQ(paths[0], (TRukShellTreePath{u"C:\\B\\", true}));
  EXPECT_EQ(paths[1], (TRukShellTreePath{u"C:\\A\\", false}));
}
}  // namespace
