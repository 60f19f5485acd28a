#pragma once
// A label that shows text written in a small bracket markup ([B], [I], [U],
// [S], [COLOR=..], [BACKCOLOR=..], [BIG], [SMALL], [SIZE=..], [URL=..]) and
// turns plain e-mail and web addresses (and, when asked, time codes) into
// links. It wraps to its width and, with AutoScroll, scrolls vertically when
// the text is taller than the control. A click on a link is offered to
// OnLinkExecute first; otherwise web addresses are opened with the shell.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Ruk/UI/Skins/Style.h"
#include "Ruk/UI/TextLayout/GdiTextCanvas.h"
#include "Ruk/UI/TextLayout/TextLayout.h"
#include "Ruk/UI/Win/Control.h"
#include "Ruk/UI/Win/Controls/ScrollBar.h"

enum TRukFormattedLabelOption : uint8_t {
  floAutoDetectEmails = 1,
  floAutoDetectURLs = 2,
  floAutoDetectTimeCodes = 4,
};

enum TRukBorderSide : uint8_t { rbsLeft = 1, rbsTop = 2, rbsRight = 4, rbsBottom = 8 };

class TRukFormattedLabel : public TRukControl {
 public:
  using TLinkExecuteEvent = std::function<void(TRukFormattedLabel& sender, const std::u16string& link, bool& handled)>;
  using TNotifyEvent = std::function<void(TRukFormattedLabel& sender)>;

  TRukFormattedLabel();
  ~TRukFormattedLabel() override;

  // Colour slots of the style: two border colours, two content colours, the
  // text, the disabled text and the link colour.
  enum TStyleSlot { kBorder1, kBorder2, kContent1, kContent2, kText, kTextDisabled, kTextHyperlink };
  static const std::vector<TRukStyleSlotDefinition>& StyleDefinition();

  // ---- properties
  TRukTextHorizontalAlignment Alignment() const { return alignment_; }
  void SetAlignment(TRukTextHorizontalAlignment alignment);
  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool autoScroll);
  uint8_t Borders() const { return borders_; }
  void SetBorders(uint8_t sides);
  // Setting the text it already shows does nothing; another text is parsed again.
  void SetCaption(const std::u16string& caption) override;
  bool FocusOnClick() const { return focusOnClick_; }
  void SetFocusOnClick(bool focus) { focusOnClick_ = focus; }
  const TRukMargins& Padding() const { return padding_; }
  void SetPadding(const TRukMargins& padding);  // at 96 DPI
  void SetResourceCollection(TRukResourceCollection* collection);
  uint8_t Options() const { return options_; }
  void SetOptions(uint8_t options);
  TRukStyle& Style() { return style_; }
  TRukStyle& StyleScrollBox() { return scrollBar_.Style(); }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);

  TNotifyEvent OnCalculated;
  TLinkExecuteEvent OnLinkExecute;
  TNotifyEvent OnUpdateState;

  // ---- state
  // The link target under a point of the client area, empty when none.
  std::u16string LinkAt(int x, int y);
  // Offers the link to OnLinkExecute, then opens web addresses ("://").
  void ExecuteLink(const std::u16string& link);
  int ScrollPosition() const { return scrollBar_.Position(); }
  void SetScrollPosition(int position);
  bool ScrollBarVisible() const { return scrollBar_.Visible(); }
  // Height of the laid-out text in pixels.
  int ContentHeight();
  TRukTextLayout& Layout();

  // Replaces the shell's opening of addresses for the whole process (tests);
  // an empty function restores it.
  static void SetShellOpenForTesting(std::function<bool(const std::u16string&)> open);

 protected:
  void Paint(HDC dc) override;
  void PaintBackground(HDC dc) override;
  void MouseUp(int x, int y) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DpiChanged() override { Recalculate(); }
  void EnabledChanged() override;

 private:
  TRukRect ViewRect() const;
  TRukRect ViewRect(bool withScrollBar) const;
  std::u16string LinkUnderCursor();
  TRukTextFont LayoutFont() const;
  void Parse();
  void Recalculate();
  void UpdateScrollBar();
  void ApplyColors();
  COLORREF StyleColor(int slot, COLORREF fallback) const;

  TRukGdiTextMeasurer measurer_;
  std::unique_ptr<TRukTextLayout> layout_;
  TRukScrollBar& scrollBar_;
  TRukTextHorizontalAlignment alignment_ = TRukTextHorizontalAlignment::Left;
  bool autoScroll_ = true;
  uint8_t borders_ = 0;
  bool focusOnClick_ = true;
  TRukMargins padding_{};
  uint8_t options_ = floAutoDetectEmails | floAutoDetectURLs;
  bool transparent_ = false;
  bool wordWrap_ = true;
  bool parsed_ = false;
  std::u16string hoveredLink_;
  TRukStyle style_;
};
