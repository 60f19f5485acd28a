/*
 * Keeps the items and the selection in its own vector and index, and mirrors them into an
 * owner-drawn system COMBOBOX whenever its window exists; HandleCreated replays every item when
 * the window is made. The system list draws each row through WM_DRAWITEM reflected back to
 * PaintItem, while WM_PAINT is taken over so that PaintField draws the closed field through a
 * memory buffer. Item heights are set after creation and on DPI changes, so the field fills the
 * bounds and the open list fits dropDownCount_ rows. A CBN_SELCHANGE that moves the selection
 * updates itemIndex_ and fires OnChange.
 */
#include "Ruk/UI/Win/Controls/ImageComboBox.h"

#include <algorithm>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "Ruk/UI/Win/ThemeColors.h"

namespace {
enum { kBorder, kBorderFocused, kContent, kContentDisabled, kText, kTextDisabled, kItemSelected };
// These sizes are at 96 DPI and pass through Scale before use.
constexpr int kPadding = 4;
constexpr int kArrowWidth = 16;
constexpr int kListItemHeight = 20;

std::vector<TRukStyleSlotDefinition> ComboStyle() {
  std::vector<TRukStyleSlotDefinition> slots = TRukStyles::Edit;
  slots.push_back({TRukStyleResourceKind::Color, u"Popup.Colors.ItemSelected"});
  return slots;
}
}  // namespace

TRukImageComboBox::TRukImageComboBox() : style_(ComboStyle()) {
  SetTabStop(true);
  style_.OnChanged = [this] { Invalidate(); };
}

void TRukImageComboBox::SetImages(const TRukImageList* images) {
  images_ = images;
  Invalidate();
}

int TRukImageComboBox::AddItem(TRukImageComboBoxItem item) { return InsertItem(Count(), std::move(item)); }

int TRukImageComboBox::InsertItem(int index, TRukImageComboBoxItem item) {
  // An out-of-range index, such as -1 or Count()+5, appends; Count() itself is also the end.
  if (index < 0 || index > Count()) index = Count();
  items_.insert(items_.begin() + index, std::move(item));
  // Keeps the same item selected: with items A and B and index 1 selected, an insert at 0 makes
  // the selection 2. No selection (-1) stays -1.
  if (itemIndex_ >= index) ++itemIndex_;
  // Without a window the item lives only in items_, and HandleCreated adds it later.
  if (HandleAllocated())
    SendMessageW(Handle(), CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rukW(items_[index].Text)));
  Invalidate();
  return index;
}

void TRukImageComboBox::Clear() {
  items_.clear();
  itemIndex_ = -1;
  if (HandleAllocated()) SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
  Invalidate();
}

void TRukImageComboBox::SetItemIndex(int index) {
  // An out-of-range index clears the selection instead of failing.
  if (index < -1 || index >= Count()) index = -1;
  itemIndex_ = index;
  // CB_SETCURSEL with -1 clears the system list's selection too.
  if (HandleAllocated()) SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  Invalidate();
}

void TRukImageComboBox::SetDropDownCount(int count) {
  // At least one row, so a zero or negative count still leaves an open list.
  dropDownCount_ = std::max(1, count);
  ApplyItemHeights();
}

void TRukImageComboBox::FillCreateParams(TCreateParams& params) {
  params.ClassName = L"COMBOBOX";
  // Fixed-height owner-drawn items with stored strings: the system keeps the texts for its
  // keyboard and type-ahead, while PaintItem draws them.
  params.Style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
}

void TRukImageComboBox::HandleCreated() {
  // Items are added in order, so the system's indexes match those of items_.
  for (const auto& item : items_)
    SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rukW(item.Text)));
  SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
  ApplyItemHeights();
}

// The closed field is as tall as the control's bounds; the system adds its
// own edges around the item height it is given.
void TRukImageComboBox::ApplyItemHeights() {
  if (!HandleAllocated()) return;
  // Index -1 is the closed field; its first height is the bounds less 6 pixels, which the
  // measurement below corrects.
  SendMessageW(Handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(1, BoundsRect().Height() - 6));
  SendMessageW(Handle(), CB_SETITEMHEIGHT, 0, Scale(kListItemHeight));
  RECT window;
  GetWindowRect(Handle(), &window);
  // How far the window missed the bounds: bounds of 24 and a 26-pixel window give -2, so the field
  // height becomes 24-6-2=16.
  int extra = BoundsRect().Height() - (window.bottom - window.top);
  if (extra != 0)
    SendMessageW(Handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(1, BoundsRect().Height() - 6 + extra));
  // A combo box given more than its field's height takes the rest as the
  // height of its open list and shrinks back to the field.
  SetWindowPos(Handle(), nullptr, 0, 0, BoundsRect().Width(),
               BoundsRect().Height() + dropDownCount_ * Scale(kListItemHeight) + 2,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

COLORREF TRukImageComboBox::BorderColor() const {
  const auto& colors = rukThemeColors();
  return Focused() ? rukStyleColor(style_, kBorderFocused, colors.BorderFocused)
                   : rukStyleColor(style_, kBorder, colors.Border);
}

COLORREF TRukImageComboBox::ContentColor() const {
  const auto& colors = rukThemeColors();
  return Enabled() ? rukStyleColor(style_, kContent, colors.EditBackground)
                   : rukStyleColor(style_, kContentDisabled, colors.EditBackgroundDisabled);
}

COLORREF TRukImageComboBox::TextColor() const {
  const auto& colors = rukThemeColors();
  return Enabled() ? rukStyleColor(style_, kText, colors.Text) : rukStyleColor(style_, kTextDisabled, colors.TextDisabled);
}

void TRukImageComboBox::PaintItem(HDC dc, const RECT& r, int index, bool selected) {
  // The row is filled before the index check, so an empty field (index -1) is still painted in the
  // content colour.
  rukFillRect(dc, r, selected ? rukStyleColor(style_, kItemSelected, rukThemeColors().ButtonHover) : ContentColor());
  if (index < 0 || index >= Count()) return;
  const TRukImageComboBoxItem& item = items_[static_cast<size_t>(index)];
  int left = r.left + Scale(kPadding);
  if (images_) {
    int size = Scale(images_->Size());
    // The icon is centred vertically: a 20-pixel row and a 16-pixel icon put it 2 pixels below the
    // top.
    images_->Draw(dc, item.ImageIndex, left, r.top + (r.bottom - r.top - size) / 2, size);
    left += size + Scale(kPadding);
  }
  RECT text{left, r.top, r.right, r.bottom};
  TRukSelection font(dc, CurrentFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, TextColor());
  // DT_NOPREFIX shows '&' as itself, and a text too wide for the row ends in an ellipsis.
  DrawTextW(dc, rukW(item.Text), -1, &text, DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void TRukImageComboBox::PaintField(HDC dc) {
  RECT client;
  GetClientRect(Handle(), &client);
  // Filling, drawing over the fill and framing all happen in the buffer, which is copied to the
  // screen once, so no partial state flickers.
  TRukMemoryCanvas buffer(dc, client.right, client.bottom);
  HDC b = buffer.Dc();
  // The field leaves out the arrow column at the right edge.
  RECT field{0, 0, client.right - Scale(kArrowWidth), client.bottom};
  rukFillRect(b, client, ContentColor());
  InflateRect(&field, -1, -1);
  PaintItem(b, field, itemIndex_, false);
  // The drop-down arrow: a small triangle in the text colour.
  int cx = client.right - Scale(kArrowWidth) / 2, cy = client.bottom / 2, s = Scale(3);
  // A downward triangle 2*s wide, centred in the arrow column.
  POINT arrow[3] = {{cx - s, cy - s / 2}, {cx + s, cy - s / 2}, {cx, cy + s / 2 + 1}};
  TRukSolidBrush glyph(TextColor());
  TRukPen outline(TextColor());
  {
    // The inner block ends both selections before glyph and outline go out of scope.
    TRukSelection selectBrush(b, glyph.Get()), selectPen(b, outline.Get());
    Polygon(b, arrow, 3);
  }
  rukFrameRect(b, client, BorderColor());
  if (Focused()) {
    RECT focus = field;
    InflateRect(&focus, -1, -1);
    DrawFocusRect(b, &focus);
  }
  buffer.CopyTo(dc);
}

LRESULT TRukImageComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Handle(), &ps);
      PaintField(dc);
      EndPaint(Handle(), &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      // WM_PRINTCLIENT carries the target DC in wParam, so printed copies of the control get the
      // same field.
      PaintField(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      // Returning 1 marks the background as erased, because PaintField fills every pixel itself.
      return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: {
      // The field's border, colours and focus rectangle depend on focus and enabled state, so
      // these messages force a repaint after their normal handling.
      LRESULT result = TRukControl::WindowProc(message, wParam, lParam);
      Invalidate();
      return result;
    }
  }
  return TRukControl::WindowProc(message, wParam, lParam);
}

bool TRukImageComboBox::ReflectedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_DRAWITEM) {
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    // itemID arrives as -1 for an empty list or the field, and PaintItem then only fills the row.
    PaintItem(draw->hDC, draw->rcItem, static_cast<int>(draw->itemID), (draw->itemState & ODS_SELECTED) != 0);
    result = TRUE;
    return true;
  }
  // CB_SETCURSEL sends no CBN_SELCHANGE, so SetItemIndex never reaches here and OnChange fires
  // only for choices made in the list.
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
    int selected = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
    // Choosing the item that is already selected is ignored.
    if (selected != itemIndex_) {
      itemIndex_ = selected;
      Invalidate();
      if (OnChange) OnChange(*this);
    }
    result = 0;
    return true;
  }
  return false;
}
