#pragma once
// A scroll bar drawn from the skin's scroll-box textures: two arrow buttons,
// the track and a thumb whose length shows the visible part. It scrolls over
// a content of `Max` units of which `PageSize` are visible; the position runs
// from 0 to Max - PageSize.
#include <functional>

#include "Ruk/UI/Skins/Style.h"
#include "Ruk/UI/Win/Control.h"

enum class TRukScrollBarKind { Vertical, Horizontal };

class TRukScrollBar : public TRukControl {
 public:
  enum class TPart { None, FirstButton, SecondButton, TrackBefore, TrackAfter, Thumb };

  explicit TRukScrollBar(TRukScrollBarKind kind = TRukScrollBarKind::Vertical);
  TRukScrollBarKind Kind() const { return kind_; }
  // Content size, visible size and position, in the owner's units (pixels).
  void SetParams(int max, int pageSize, int position);
  int Max() const { return max_; }
  int PageSize() const { return pageSize_; }
  int Position() const { return position_; }
  int MaxPosition() const { return max_ > pageSize_ ? max_ - pageSize_ : 0; }
  // Clamped to 0..MaxPosition; OnScroll only hears changes made by the user.
  void SetPosition(int position);
  void SetSmallChange(int change) { smallChange_ = change; }
  TRukStyle& Style() { return style_; }
  // The thickness the skin asks for ("ScrollBox.Integers.Size") at 96 DPI,
  // and at the control's DPI.
  int DesignThickness() const;
  int Thickness() const { return Scale(DesignThickness()); }

  // Geometry of the parts in client pixels.
  RECT PartRect(TPart part) const;
  TPart PartAt(int x, int y) const;

  std::function<void(TRukScrollBar&)> OnScroll;

 protected:
  void Paint(HDC dc) override;
  void MouseDown(int x, int y) override;
  void MouseUp(int x, int y) override;
  void MouseLeave() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int Length() const;
  int Along(int x, int y) const { return kind_ == TRukScrollBarKind::Vertical ? y : x; }
  RECT Span(int from, int to) const;
  void ThumbSpan(int& start, int& length) const;
  void StepFor(TPart part);
  void ScrollTo(int position);
  void DragTo(int along);
  int FrameFor(TPart part) const;
  void PaintPlain(HDC dc);

  TRukScrollBarKind kind_;
  int max_ = 0, pageSize_ = 0, position_ = 0, smallChange_ = 16;
  TPart hovered_ = TPart::None, pressed_ = TPart::None;
  int dragOffset_ = 0;
  TRukStyle style_{TRukStyles::ScrollBar};
};
