// The text boxes scroll with the skinned bar: the bar moves the text, and
// the keyboard, the wheel and new text move the bar.
#include <gtest/gtest.h>

#include <string>

#include "Ruk/Base/Streams.h"
#include "Ruk/UI/Win/Controls/Memo.h"
#include "Ruk/UI/Win/Controls/RichViewer.h"
#include "Ruk/UI/Win/Form.h"
#include "SourceSkins.h"
#include "UiTestSupport.h"

namespace {
// The memo and the rich viewer are laid out one above the other, each 100 units tall, so a long
// text overflows both.
struct MemoForm : TRukForm {
  TRukMemo& memo = Make<TRukMemo>();
  TRukRichViewer& viewer = Make<TRukRichViewer>();
  MemoForm() {
    SetClientSize(400, 300);
    PlaceControl(*this, memo, 10, 10, 200, 100);
    PlaceControl(*this, viewer, 10, 120, 300, 100);
  }
};

std::u16string Lines(int count) {
  std::u16string text;
  for (int i = 1; i <= count; ++i) text += u"line " + std::u16string(1, char16_t(u'A' + i % 26)) + u"\r\n";
  return text;
}

// EM_GETFIRSTVISIBLELINE returns the zero-based index of the top visible line of the inner edit
// window.
int FirstLine(HWND inner) { return static_cast<int>(SendMessageW(inner, EM_GETFIRSTVISIBLELINE, 0, 0)); }

class MemoScroll : public ::testing::Test {
 protected:
  void SetUp() override {
    TRukApplication::Instance().Initialize();
    form.Show();
    PumpMessages();
  }
  void ClickPart(TRukScrollBar& bar, TRukScrollBar::TPart part) {
    RECT r = bar.PartRect(part);
    ClickControlAt(bar, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  TSourceSkinsScope skins{false};
  MemoForm form;
};
}  // namespace

TEST_F(MemoScroll, BarAndTextMoveTogether) {
  TRukScrollBar& bar = form.memo.ScrollBar();
  EXPECT_EQ(bar.MaxPosition(), 0) << "a short text does not scroll";
  form.memo.SetLines(Lines(40));
  HWND inner = form.memo.InnerHandle();
  ASSERT_GT(bar.MaxPosition(), 0);
  // The 40 lines plus the empty line after the last CRLF give 41.
  EXPECT_EQ(bar.Max(), 41);

  // Worked steps: the down button moves one line (1), then the track after it adds a page (1 +
  // page).
  ClickPart(bar, TRukScrollBar::TPart::SecondButton);
  EXPECT_EQ(FirstLine(inner), 1);
  ClickPart(bar, TRukScrollBar::TPart::TrackAfter);
  EXPECT_EQ(FirstLine(inner), 1 + bar.PageSize());
  EXPECT_EQ(bar.Position(), FirstLine(inner));

  // A positive wheel delta scrolls up; the check expects one notch to move three lines.
  PostMessageW(inner, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  PumpMessages();
  EXPECT_EQ(FirstLine(inner), 1 + bar.PageSize() - 3);
  EXPECT_EQ(bar.Position(), FirstLine(inner));

  SetFocus(inner);
  // Three Page Down presses are sent straight to the focused inner edit, and the bar must follow
  // them.
  SendMessageW(inner, WM_KEYDOWN, VK_NEXT, 0);
  SendMessageW(inner, WM_KEYDOWN, VK_NEXT, 0);
  SendMessageW(inner, WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_GT(FirstLine(inner), 1 + bar.PageSize());
  EXPECT_EQ(bar.Position(), FirstLine(inner)) << "keys move the bar";
}

TEST_F(MemoScroll, RichTextFollowsItsBarToo) {
  // The C++ escapes give RTF with 60 paragraphs, each ending in \par.
  std::string rtf = "{\\rtf1\\ansi ";
  for (int i = 0; i < 60; ++i) rtf += "Paragraph " + std::to_string(i) + "\\par ";
  rtf += "}";
  TRukMemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  form.viewer.LoadFromStream(&stream);
  TRukScrollBar& bar = form.viewer.ScrollBar();
  ASSERT_GT(bar.MaxPosition(), 0);
  EXPECT_EQ(bar.Position(), 0);
  ClickPart(bar, TRukScrollBar::TPart::TrackAfter);
  EXPECT_GT(FirstLine(form.viewer.InnerHandle()), 0);
  EXPECT_EQ(bar.Position(), FirstLine(form.viewer.InnerHandle()));
}
