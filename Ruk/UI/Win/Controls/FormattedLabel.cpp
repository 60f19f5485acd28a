/*
 * Shows the caption as formatted text through a TRukTextLayout. Parse turns the caption into
 * layout text with formatting tags and escaped line breaks, plus e-mail, URL and time-code
 * detection when enabled. Recalculate passes font, alignment and wrapping options to the layout
 * and then sizes the layout and the optional vertical scroll bar. Setters call Parse when the text
 * or detection changes, and Recalculate when only layout settings change; Paint parses on demand
 * if nothing has been parsed yet. The scroll position is a pixel offset subtracted when drawing
 * and added back in hit tests, so drawing and link lookup agree.
 */
#include "Ruk/UI/Win/Controls/FormattedLabel.h"

#include <windowsx.h>

#include <algorithm>

#include "Ruk/Base/Win/Shell.h"
#include "Ruk/UI/Win/Controls/SkinPainting.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "Ruk/UI/Win/ThemeColors.h"

namespace {
constexpr int kWheelStep = 48;  // pixels per notch at 96 DPI

// Function-local static, so the test hook and normal use share one opener.
std::function<bool(const std::u16string&)>& ShellOpen() {
  static std::function<bool(const std::u16string&)> open = rukShellOpenURL;
  return open;
}

// Keeps the low 24 bits (the red, green and blue bytes of a COLORREF) and drops the high byte.
TRukColor ToTextColor(COLORREF color) { return static_cast<TRukColor>(color & 0xFFFFFF); }
}  // namespace

const std::vector<TRukStyleSlotDefinition>& TRukFormattedLabel::StyleDefinition() {
  constexpr auto C = TRukStyleResourceKind::Color;
  // Slot order must match the indices passed to StyleColor.
  static const std::vector<TRukStyleSlotDefinition> slots = {
      {C, u"Common.Colors.Border1"},    {C, u"Common.Colors.Border2"},      {C, u"Labels.Colors.Background"},
      {C, u"Labels.Colors.Background"}, {C, u"Labels.Colors.Text"},          {C, u"Labels.Colors.TextDisabled"},
      {C, u"Labels.Colors.TextHyperlink"}};
  return slots;
}

TRukFormattedLabel::TRukFormattedLabel()
    : layout_(std::make_unique<TRukTextLayout>(TRukTextFont{}, measurer_)),
      scrollBar_(Make<TRukScrollBar>(TRukScrollBarKind::Vertical)),
      style_(StyleDefinition()) {
  SetHasCaption(true);
  style_.OnChanged = [this] { Invalidate(); };
  // Hidden until UpdateScrollBar finds text taller than the view.
  scrollBar_.SetVisible(false);
  scrollBar_.SetParent(this);
  scrollBar_.SetAlign(TRukAlign::Right);
  // Scrolling only repaints; Paint and LinkAt read the bar's position.
  scrollBar_.OnScroll = [this](TRukScrollBar&) { Invalidate(); };
}

TRukFormattedLabel::~TRukFormattedLabel() = default;

void TRukFormattedLabel::SetShellOpenForTesting(std::function<bool(const std::u16string&)> open) {
  // An empty function restores the default shell opener.
  ShellOpen() = open ? std::move(open) : std::function<bool(const std::u16string&)>(rukShellOpenURL);
}

// ---- properties

void TRukFormattedLabel::SetAlignment(TRukTextHorizontalAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Recalculate();
}

void TRukFormattedLabel::SetAutoScroll(bool autoScroll) {
  if (autoScroll == autoScroll_) return;
  autoScroll_ = autoScroll;
  Recalculate();
}

void TRukFormattedLabel::SetWordWrap(bool wordWrap) {
  if (wordWrap == wordWrap_) return;
  wordWrap_ = wordWrap;
  Recalculate();
}

void TRukFormattedLabel::SetBorders(uint8_t sides) {
  // Borders and padding change the view size, so the layout is always recalculated, even when the
  // value is unchanged.
  borders_ = sides;
  Recalculate();
}

void TRukFormattedLabel::SetPadding(const TRukMargins& padding) {
  padding_ = padding;
  Recalculate();
}

void TRukFormattedLabel::SetTransparent(bool transparent) {
  // Transparency affects only the background, so a repaint is enough.
  transparent_ = transparent;
  Invalidate();
}

void TRukFormattedLabel::SetResourceCollection(TRukResourceCollection* collection) {
  style_.SetCollection(collection);
  // The scroll bar uses the same resource collection, so it matches the label's skin.
  scrollBar_.Style().SetCollection(collection);
  Invalidate();
}

void TRukFormattedLabel::SetOptions(uint8_t options) {
  if (options == options_) return;
  options_ = options;
  // The options choose what detection runs, so the caption must be parsed again.
  Parse();
}

void TRukFormattedLabel::SetCaption(const std::u16string& caption) {
  // The equality shortcut applies only after the first parse, so the first call always parses.
  if (parsed_ && caption == Caption()) return;
  TRukControl::SetCaption(caption);
  Parse();
}

// ---- layout

TRukTextLayout& TRukFormattedLabel::Layout() {
  // The font is refreshed because enabled state, DPI or font colour may have changed since the
  // last recalculation.
  layout_->SetFont(LayoutFont());
  return *layout_;
}

void TRukFormattedLabel::Parse() {
  TRukTextImportSettings settings = TRukTextImportSettings{}
                                        .With(TRukTextImportSetting::FormattingTags)
                                        .With(TRukTextImportSetting::EscapedLineBreaks);
  if (options_ & floAutoDetectEmails) settings = settings.With(TRukTextImportSetting::DetectEmails);
  if (options_ & floAutoDetectURLs) settings = settings.With(TRukTextImportSetting::DetectURLs);
  if (options_ & floAutoDetectTimeCodes) settings = settings.With(TRukTextImportSetting::DetectTimeCodes);
  layout_->SetText(Caption(), settings);
  parsed_ = true;
  Recalculate();
}

TRukTextFont TRukFormattedLabel::LayoutFont() const {
  TRukTextFont font;
  font.Name = Font().Name;
  font.Size = Font().Size;
  font.Style.Set(TRukFontStyle::Bold, Font().Bold);
  font.Style.Set(TRukFontStyle::Italic, Font().Italic);
  font.Style.Set(TRukFontStyle::Underline, Font().Underline);
  font.PixelsPerInch = Dpi();
  const auto& colors = rukThemeColors();
  // The disabled colour wins, then an explicit font colour, then the skin's text colour.
  COLORREF text = !Enabled()                     ? StyleColor(kTextDisabled, colors.TextDisabled)
                  : FontColor() != kRukNoColor   ? FontColor()
                                                 : StyleColor(kText, colors.Text);
  font.Color = ToTextColor(text);
  return font;
}

COLORREF TRukFormattedLabel::StyleColor(int slot, COLORREF fallback) const {
  return rukStyleColor(style_, slot, fallback);
}

// The text's room: the client area inside borders and padding, left of the
// scroll bar when it shows.
TRukRect TRukFormattedLabel::ViewRect() const { return ViewRect(scrollBar_.Visible()); }

TRukRect TRukFormattedLabel::ViewRect(bool withScrollBar) const {
  TRukRect r = ClientRect();
  // Each border side takes one pixel, plus scaled padding; for example, at 96 DPI a 200-pixel
  // client with padding 4 on left and right and both side borders leaves 190.
  r.Left += Scale(padding_.Left) + ((borders_ & rbsLeft) ? 1 : 0);
  r.Top += Scale(padding_.Top) + ((borders_ & rbsTop) ? 1 : 0);
  r.Right -= Scale(padding_.Right) + ((borders_ & rbsRight) ? 1 : 0);
  r.Bottom -= Scale(padding_.Bottom) + ((borders_ & rbsBottom) ? 1 : 0);
  if (withScrollBar) r.Right -= scrollBar_.Thickness();
  return r;
}

void TRukFormattedLabel::Recalculate() {
  layout_->SetFont(LayoutFont());
  layout_->SetHorizontalAlignment(alignment_);
  layout_->SetOption(TRukTextLayoutOption::WordWrap, wordWrap_);
  // With AutoScroll the height is unbounded and there is no ellipsis; without it, text is cut with
  // an ellipsis at the view's height.
  layout_->SetOption(TRukTextLayoutOption::AutoHeight, autoScroll_);
  layout_->SetOption(TRukTextLayoutOption::EndEllipsis, !autoScroll_);
  UpdateScrollBar();
  if (OnCalculated) OnCalculated(*this);
  Invalidate();
}

int TRukFormattedLabel::ContentHeight() {
  // Recalculates the layout on every call.
  layout_->Calculate();
  return layout_->MeasureSize().Height;
}

// With AutoScroll the text is laid out at the view's width with no height
// limit; when it is taller than the view the scroll bar appears, which
// narrows the view, so the text is laid out again at that width.
void TRukFormattedLabel::UpdateScrollBar() {
  auto layOut = [this](bool withScrollBar) {
    TRukRect view = ViewRect(withScrollBar);
    layout_->SetBounds(TRukRect{0, 0, std::max(view.Width(), 0), std::max(view.Height(), 0)});
    return view;
  };
  bool wanted = false;
  if (autoScroll_) {
    TRukRect view = layOut(false);
    // A view of zero height or less never shows the bar.
    wanted = view.Height() > 0 && ContentHeight() > view.Height();
  }
  if (wanted != scrollBar_.Visible()) {
    // The bar is reset to its design thickness before it is shown or hidden, and Realign then
    // re-lays out the children.
    scrollBar_.SetBounds(0, 0, scrollBar_.DesignThickness(), 0);
    scrollBar_.SetVisible(wanted);
    Realign();
  }
  // The second pass uses the final visibility, so the text wraps to the width actually left for
  // it.
  TRukRect view = layOut(wanted);
  if (wanted) {
    // One arrow step is a third of a wheel notch, 16 pixels at 96 DPI.
    scrollBar_.SetSmallChange(Scale(kWheelStep) / 3);
    // The range is the content height and the page is the view height; the current position is
    // kept.
    scrollBar_.SetParams(ContentHeight(), view.Height(), scrollBar_.Position());
  } else {
    scrollBar_.SetParams(0, 0, 0);
  }
}

void TRukFormattedLabel::SetScrollPosition(int position) {
  scrollBar_.SetPosition(position);
  Invalidate();
}

// ---- painting

void TRukFormattedLabel::PaintBackground(HDC dc) {
  if (transparent_) {
    TRukControl::PaintBackground(dc);
    return;
  }
  RECT r{0, 0, BoundsRect().Width(), BoundsRect().Height()};
  // The skin's content colour, falling back to the control's effective background.
  rukFillRect(dc, r, StyleColor(kContent1, EffectiveBackground()));
}

void TRukFormattedLabel::Paint(HDC dc) {
  // Parses on first paint if the caption was never set through SetCaption.
  if (!parsed_) Parse();
  RECT r{0, 0, BoundsRect().Width(), BoundsRect().Height()};
  COLORREF border = StyleColor(kBorder1, rukThemeColors().Border);
  // Each enabled border side is a one-pixel line at that edge.
  if (borders_ & rbsLeft) rukFillRect(dc, RECT{0, 0, 1, r.bottom}, border);
  if (borders_ & rbsTop) rukFillRect(dc, RECT{0, 0, r.right, 1}, border);
  if (borders_ & rbsRight) rukFillRect(dc, RECT{r.right - 1, 0, r.right, r.bottom}, border);
  if (borders_ & rbsBottom) rukFillRect(dc, RECT{0, r.bottom - 1, r.right, r.bottom}, border);

  const auto& colors = rukThemeColors();
  layout_->SetFont(LayoutFont());
  // Links are greyed when the label is disabled.
  layout_->SetLinkColor(ToTextColor(Enabled() ? StyleColor(kTextHyperlink, colors.Hyperlink)
                                              : StyleColor(kTextDisabled, colors.TextDisabled)));
  TRukRect view = ViewRect();
  TRukGdiTextCanvas canvas(dc, layout_->Font());
  // The origin moves up by the scroll position; for example, at position 30 the text starts 30
  // pixels above the view's top.
  layout_->Draw(canvas, view, TRukPoint{view.Left, view.Top - scrollBar_.Position()});
}

// ---- links and mouse

std::u16string TRukFormattedLabel::LinkUnderCursor() {
  POINT cursor;
  GetCursorPos(&cursor);
  // WM_SETCURSOR carries no point, so the pointer is read and mapped to client coordinates.
  ScreenToClient(Handle(), &cursor);
  return LinkAt(cursor.x, cursor.y);
}

std::u16string TRukFormattedLabel::LinkAt(int x, int y) {
  TRukRect view = ViewRect();
  // Points in the padding, the borders or the scroll bar hit no link.
  if (!view.Contains(TRukPoint{x, y})) return {};
  TRukTextLayoutHitInfo hit;
  layout_->SetFont(LayoutFont());
  // Converts to layout coordinates; for example, y 50, view top 5 and scroll 30 give 75.
  if (!layout_->HitTest(TRukPoint{x - view.Left, y - view.Top + scrollBar_.Position()}, hit) || !hit.Hyperlink)
    return {};
  return hit.Hyperlink->Target;
}

void TRukFormattedLabel::ExecuteLink(const std::u16string& link) {
  bool handled = false;
  if (OnLinkExecute) OnLinkExecute(*this, link, handled);
  // Only targets containing "://" go to the shell, and only if OnLinkExecute did not mark them
  // handled.
  if (!handled && link.find(u"://") != std::u16string::npos) ShellOpen()(link);
}

void TRukFormattedLabel::MouseUp(int x, int y) {
  std::u16string link = LinkAt(x, y);
  // A release over a link runs it; a disabled label ignores links.
  if (!link.empty() && Enabled()) ExecuteLink(link);
}

void TRukFormattedLabel::EnabledChanged() {
  // Text and link colours depend on the enabled state, so the layout is updated.
  Recalculate();
  if (OnUpdateState) OnUpdateState(*this);
}

LRESULT TRukFormattedLabel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      LRESULT result = TRukControl::WindowProc(message, wParam, lParam);
      // After the base handler resizes, Recalculate re-wraps the text and updates the scroll bar
      // for the new width.
      Recalculate();
      return result;
    }
    case WM_MOUSEMOVE: {
      std::u16string link = LinkAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      // OnUpdateState fires only when the link under the pointer changes, including when it
      // changes to none.
      if (link != hoveredLink_) {
        hoveredLink_ = link;
        if (OnUpdateState) OnUpdateState(*this);
      }
      break;
    }
    case WM_SETCURSOR:
      // The hand cursor shows only in this window's client area over a link; everything else gets
      // the default cursor.
      if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == Handle() && !LinkUnderCursor().empty()) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN:
      if (focusOnClick_ && Enabled() && HandleAllocated()) ::SetFocus(Handle());
      break;
    case WM_MOUSEWHEEL:
      if (scrollBar_.Visible()) {
        // The wheel scrolls only while the bar is visible, at 48 scaled pixels per notch; for
        // example, one notch up at 96 DPI moves the position by -48. Otherwise the message goes to
        // the base handler.
        int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        SetScrollPosition(scrollBar_.Position() - notches * Scale(kWheelStep));
        return 0;
      }
      break;
  }
  return TRukControl::WindowProc(message, wParam, lParam);
}
