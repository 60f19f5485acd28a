/*
 * Draws and drives a scroll bar from the skin's scroll-box textures, with flat drawing when the
 * skin has no background texture. Every hit test and every paint derives the part rectangles from
 * max_, pageSize_, position_ and the current size through ThumbSpan and PartRect, so nothing
 * geometric is stored. A press on a button or the track steps at once and then repeats on a timer
 * until release. A press on the thumb records the grab offset, and later mouse moves map the thumb
 * back to a position. Only these user paths go through ScrollTo, which raises OnScroll.
 */
#include "Ruk/UI/Win/Controls/ScrollBar.h"

#include <windowsx.h>

#include <algorithm>

#include "Ruk/UI/Win/Controls/SkinPainting.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "Ruk/UI/Win/ThemeColors.h"

namespace {
// Texture slots of the style. The button slots hold both buttons: the first button's frames come
// first, then the second's, kStatesPerButton frames each.
enum { kHorzBackground, kVertBackground, kHorzButtons, kVertButtons, kSizeGrip, kHorzThumb, kVertThumb };
// Frame index within a texture; kStatesPerButton is the frame count of one button and the offset
// to the second button's frames.
enum { kNormal, kHover, kPressed, kDisabled, kStatesPerButton };
// Design pixels, used when the skin gives no positive "ScrollBox.Integers.Size".
constexpr int kDefaultThickness = 15;
// Shortest thumb at 96 DPI, scaled; a shorter track lowers it to the track length.
constexpr int kMinThumb = 16;
constexpr UINT_PTR kRepeatTimer = 1;
// Auto-repeat: the first repeat comes after 400 ms, then one every 60 ms.
constexpr UINT kFirstRepeatDelay = 400, kRepeatDelay = 60;
}  // namespace

TRukScrollBar::TRukScrollBar(TRukScrollBarKind kind) : kind_(kind) {
  // Any style change repaints the bar.
  style_.OnChanged = [this] { Invalidate(); };
}

int TRukScrollBar::DesignThickness() const {
  auto* size = style_.Collection().Find<TRukResourceInteger>(u"ScrollBox.Integers.Size");
  return size && size->Value() > 0 ? size->Value() : kDefaultThickness;
}

void TRukScrollBar::SetParams(int max, int pageSize, int position) {
  max_ = std::max(0, max);
  pageSize_ = std::max(0, pageSize);
  // Clamped only after max_ and pageSize_ are set, as MaxPosition depends on both: max 1000, page
  // 300, position 900 gives 700.
  position_ = std::clamp(position, 0, MaxPosition());
  Invalidate();
}

void TRukScrollBar::SetPosition(int position) {
  position = std::clamp(position, 0, MaxPosition());
  // No repaint for an unchanged position. This setter never raises OnScroll.
  if (position == position_) return;
  position_ = position;
  Invalidate();
}

void TRukScrollBar::ScrollTo(int position) {
  int before = position_;
  SetPosition(position);
  // Fires only on an actual change, so a step that is clamped at either end raises no event.
  if (position_ != before && OnScroll) OnScroll(*this);
}

int TRukScrollBar::Length() const {
  return kind_ == TRukScrollBarKind::Vertical ? BoundsRect().Height() : BoundsRect().Width();
}

RECT TRukScrollBar::Span(int from, int to) const {
  if (kind_ == TRukScrollBarKind::Vertical) return {0, from, BoundsRect().Width(), to};
  return {from, 0, to, BoundsRect().Height()};
}

void TRukScrollBar::ThumbSpan(int& start, int& length) const {
  // A button takes the thickness but never more than half the length, so both buttons fit on a
  // short bar and track is 0 or 1 or more.
  int button = std::min(Thickness(), Length() / 2);
  int track = Length() - 2 * button;
  // Thumb length follows page over max, with 64-bit products against overflow. Example: length
  // 200, thickness 15 gives button 15 and track 170. Max 1000 and page 250 give a length of 42.
  // Position 375 of 750 over a travel of 128 gives start 15 + 64 = 79.
  length = max_ > 0 ? static_cast<int>(static_cast<long long>(track) * pageSize_ / max_) : track;
  // The lower bound is kept at or under the upper one, so a track shorter than the minimum thumb
  // is filled entirely.
  length = std::clamp(length, std::min(Scale(kMinThumb), track), std::max(track, 0));
  int travel = track - length, range = MaxPosition();
  start = button + (range > 0 ? static_cast<int>(static_cast<long long>(travel) * position_ / range) : 0);
}

RECT TRukScrollBar::PartRect(TPart part) const {
  int button = std::min(Thickness(), Length() / 2), start = 0, length = 0;
  ThumbSpan(start, length);
  switch (part) {
    case TPart::FirstButton: return Span(0, button);
    case TPart::SecondButton: return Span(Length() - button, Length());
    case TPart::TrackBefore: return Span(button, start);
    case TPart::TrackAfter: return Span(start + length, Length() - button);
    // With nothing to scroll the thumb is empty. The thumb then also fills the track, so both
    // track parts are empty and clicks there find None.
    case TPart::Thumb: return MaxPosition() > 0 ? Span(start, start + length) : RECT{};
    case TPart::None: break;
  }
  return {};
}

TRukScrollBar::TPart TRukScrollBar::PartAt(int x, int y) const {
  // Buttons are tested first; thumb and track spans do not overlap.
  for (TPart part : {TPart::FirstButton, TPart::SecondButton, TPart::Thumb, TPart::TrackBefore, TPart::TrackAfter}) {
    RECT r = PartRect(part);
    if (PtInRect(&r, POINT{x, y})) return part;
  }
  return TPart::None;
}

void TRukScrollBar::StepFor(TPart part) {
  switch (part) {
    case TPart::FirstButton: ScrollTo(position_ - smallChange_); break;
    case TPart::SecondButton: ScrollTo(position_ + smallChange_); break;
    // A page per track click, at least 1 so a zero page size still moves.
    case TPart::TrackBefore: ScrollTo(position_ - std::max(pageSize_, 1)); break;
    case TPart::TrackAfter: ScrollTo(position_ + std::max(pageSize_, 1)); break;
    default: break;
  }
}

void TRukScrollBar::DragTo(int along) {
  int start = 0, length = 0;
  ThumbSpan(start, length);
  int button = std::min(Thickness(), Length() / 2);
  // Travel is the track left over beside the thumb; with none, the thumb fills the track and
  // cannot be dragged.
  int travel = Length() - 2 * button - length;
  if (travel <= 0) return;
  // dragOffset_ keeps the grabbed point of the thumb under the cursor.
  int offset = std::clamp(along - dragOffset_ - button, 0, travel);
  // Rounds to the nearest position: offset 64 of travel 128 over 750 gives (48000 + 64) / 128 =
  // 375.
  ScrollTo(static_cast<int>((static_cast<long long>(offset) * MaxPosition() + travel / 2) / travel));
}

void TRukScrollBar::MouseDown(int x, int y) {
  pressed_ = PartAt(x, y);
  if (pressed_ == TPart::Thumb) {
    RECT thumb = PartRect(TPart::Thumb);
    // Distance from the thumb's start to the press, along the bar.
    dragOffset_ = Along(x, y) - Along(thumb.left, thumb.top);
    return;
  }
  // One step right away; the timer then repeats it, and a miss (None) starts no timer.
  StepFor(pressed_);
  if (pressed_ != TPart::None) SetTimer(Handle(), kRepeatTimer, kFirstRepeatDelay, nullptr);
}

void TRukScrollBar::MouseUp(int, int) {
  pressed_ = TPart::None;
  // Ends both a drag and any repeat.
  KillTimer(Handle(), kRepeatTimer);
}

void TRukScrollBar::MouseLeave() { hovered_ = TPart::None; }

LRESULT TRukScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE) {
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    // Drags first so the hover test below sees the moved thumb; repaints only when the hovered
    // part changes.
    if (pressed_ == TPart::Thumb) DragTo(Along(x, y));
    TPart part = PartAt(x, y);
    if (part != hovered_) {
      hovered_ = part;
      Invalidate();
    }
  } else if (message == WM_TIMER && wParam == kRepeatTimer) {
    // Holding a button or the track keeps scrolling, but the track only
    // until the thumb has reached the mouse.
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(Handle(), &cursor);
    if (pressed_ == TPart::FirstButton || pressed_ == TPart::SecondButton || PartAt(cursor.x, cursor.y) == pressed_)
      StepFor(pressed_);
    // Re-arming switches from the first 400 ms delay to the 60 ms repeat; returning 0 keeps the
    // tick from the base class.
    SetTimer(Handle(), kRepeatTimer, kRepeatDelay, nullptr);
    return 0;
  }
  return TRukControl::WindowProc(message, wParam, lParam);
}

int TRukScrollBar::FrameFor(TPart part) const {
  // Every part shows as disabled when the bar is disabled or has nothing to scroll; a press
  // outranks hover.
  if (!Enabled() || MaxPosition() == 0) return kDisabled;
  if (pressed_ == part && part != TPart::None) return kPressed;
  return hovered_ == part ? kHover : kNormal;
}

void TRukScrollBar::Paint(HDC dc) {
  bool vertical = kind_ == TRukScrollBarKind::Vertical;
  int dpi = Dpi();
  RECT all{0, 0, BoundsRect().Width(), BoundsRect().Height()};
  // The background texture decides the whole look: without it, everything is drawn plain.
  if (!rukDrawStyleTexture(dc, style_, vertical ? kVertBackground : kHorzBackground, dpi, all, kNormal)) {
    PaintPlain(dc);
    return;
  }
  int buttons = vertical ? kVertButtons : kHorzButtons;
  rukDrawStyleTexture(dc, style_, buttons, dpi, PartRect(TPart::FirstButton), FrameFor(TPart::FirstButton));
  rukDrawStyleTexture(dc, style_, buttons, dpi, PartRect(TPart::SecondButton),
                      kStatesPerButton + FrameFor(TPart::SecondButton));
  RECT thumb = PartRect(TPart::Thumb);
  if (!IsRectEmpty(&thumb))
    rukDrawStyleTexture(dc, style_, vertical ? kVertThumb : kHorzThumb, dpi, thumb, FrameFor(TPart::Thumb));
}

// Without a skin: a flat track, a flat thumb and arrow triangles.
void TRukScrollBar::PaintPlain(HDC dc) {
  const auto& colors = rukThemeColors();
  RECT all{0, 0, BoundsRect().Width(), BoundsRect().Height()};
  rukFillRect(dc, all, colors.ProgressTrack);
  RECT thumb = PartRect(TPart::Thumb);
  // Narrows the thumb by 3 scaled pixels on each side across the bar.
  InflateRect(&thumb, kind_ == TRukScrollBarKind::Vertical ? -Scale(3) : 0,
              kind_ == TRukScrollBarKind::Vertical ? 0 : -Scale(3));
  if (!IsRectEmpty(&thumb)) rukFillRect(dc, thumb, colors.Border);
  TRukSolidBrush glyph(Enabled() ? colors.Text : colors.TextDisabled);
  // The null pen makes Polygon fill the arrow without an outline.
  TRukSelection selectBrush(dc, glyph.Get()), selectPen(dc, GetStockObject(NULL_PEN));
  bool vertical = kind_ == TRukScrollBarKind::Vertical;
  for (TPart part : {TPart::FirstButton, TPart::SecondButton}) {
    RECT r = PartRect(part);
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2, s = Scale(3);
    // d is -1 for the first button, pointing up or left. Vertical with s = 3: the base lies at cy
    // + 1 from cx - 3 to cx + 4 and the tip at cy - 2.
    int d = part == TPart::FirstButton ? -1 : 1;
    POINT arrow[3];
    if (vertical) {
      arrow[0] = {cx - s, cy - d * s / 2};
      arrow[1] = {cx + s + 1, cy - d * s / 2};
      arrow[2] = {cx, cy + d * (s / 2 + 1)};
    } else {
      arrow[0] = {cx - d * s / 2, cy - s};
      arrow[1] = {cx - d * s / 2, cy + s + 1};
      arrow[2] = {cx + d * (s / 2 + 1), cy};
    }
    Polygon(dc, arrow, 3);
  }
}
