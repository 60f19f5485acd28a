/*
 * Lays out and paints the wizard window's own surfaces from the client rectangle at the current
 * DPI. The header hangs from the top, the strip sits right under it and the footer rests on the
 * bottom. Paint draws the footer first, then the header picture with its underline, then the
 * active page's title and description over the picture. PageDesignArea gives the unscaled page
 * rectangle between the strip and the footer, or from the top for a full-screen page. Both header
 * pictures are read at construction, so a mode change only picks the other one.
 */
#include "setup/ui/InstallerFormViewInfo.h"

#include <string>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/Controls/Image.h"
#include "Ruk/UI/Win/Fonts.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "setup/core/Resources.h"
#include "setup/ui/InstallerForm.h"
#include "setup/ui/InstallerPalette.h"
#include "setup/ui/pages/InstallerCustomPage.h"

namespace {
// Sizes in 96-DPI units; Scale turns them into pixels of the current DPI wherever a rectangle is
// built.
constexpr int kFooterHeight = 44;
constexpr int kHeaderHeight = 53;
constexpr int kStripHeight = 10;
constexpr int kPageGap = 4;
constexpr int kDesignWidth = 640, kDesignHeight = 480;

RECT ToRect(const TRukRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// A text with line breaks wraps within the area; one without stays a line,
// which ends in an ellipsis when a translation is too long for the header,
// rather than losing its beginning under the picture.
UINT TextFlags(const std::u16string& text) {
  // Either CR or LF counts as a line break.
  const bool oneLine = text.find_first_of(u"\r\n") == std::u16string::npos;
  return DT_RIGHT | DT_NOPREFIX | (oneLine ? DT_SINGLELINE | DT_END_ELLIPSIS : DT_WORDBREAK);
}

int MeasureHeight(HDC dc, const std::u16string& text, const TRukRect& area) {
  RECT r = ToRect(area);
  // With DT_CALCRECT nothing is drawn; the width stays that of the area and only the bottom moves
  // to the height the text needs in the selected font.
  DrawTextW(dc, rukW(text), -1, &r, TextFlags(text) | DT_CALCRECT);
  return r.bottom - r.top;
}
}  // namespace

TInstallerFormViewInfo::TInstallerFormViewInfo(TInstallerForm& form, const TInstallerResources& resources)
    : TInstallerCustomViewInfo(form),
      headerLight_(resources.GetImage(u"header.png")),
      headerDark_(resources.GetImage(u"header_dark.png")) {}

TInstallerFormViewInfo::~TInstallerFormViewInfo() = default;

TRukRect TInstallerFormViewInfo::Footer() const {
  TRukRect c = ClientRect();
  c.Top = c.Bottom - Scale(kFooterHeight);
  return c;
}

TRukRect TInstallerFormViewInfo::Header() const {
  TRukRect c = ClientRect();
  c.Bottom = c.Top + Scale(kHeaderHeight);
  return c;
}

TRukRect TInstallerFormViewInfo::Strip() const {
  TRukRect strip = ClientRect();
  // The strip starts where the header ends, so both move together when the DPI changes.
  strip.Top = Header().Bottom;
  strip.Bottom = strip.Top + Scale(kStripHeight);
  return strip;
}

TRukRect TInstallerFormViewInfo::HeaderTextArea() const {
  TRukRect area = Header();
  // Insets of 144 at the left, 6 above, 16 at the right and 12 below; the title hangs from this
  // area's top and the description sits on its bottom.
  return {area.Left + Scale(144), area.Top + Scale(6), area.Right - Scale(16), area.Bottom - Scale(12)};
}

// Example: a normal page gets top 53 + 10 + 4 = 67, so {0, 67, 640, 436}; a full-screen page gets
// {0, 0, 640, 436}.
TRukRect TInstallerFormViewInfo::PageDesignArea(bool fullScreen) {
  const int top = fullScreen ? 0 : kHeaderHeight + kStripHeight + kPageGap;
  return {0, top, kDesignWidth, kDesignHeight - kFooterHeight};
}

void TInstallerFormViewInfo::Paint(HDC dc) const {
  PaintFooter(dc);
  PaintHeader(dc);
  PaintHeaderTexts(dc);
}

void TInstallerFormViewInfo::PaintFooter(HDC dc) const {
  const TInstallerPalette palette = InstallerPalette();
  TRukRect footer = Footer();
  rukFillRect(dc, ToRect(footer), palette.Accent);
  // In the footer's own colour the border could not be seen: a darker line
  // over a lighter one sets it off.
  rukFillRect(dc, RECT{footer.Left, footer.Top, footer.Right, footer.Top + 1}, palette.FooterEdgeOuter);
  rukFillRect(dc, RECT{footer.Left, footer.Top + 1, footer.Right, footer.Top + 2}, palette.FooterEdgeInner);
}

void TInstallerFormViewInfo::PaintHeader(HDC dc) const {
  const TRukRect header = Header();
  const RECT target = ToRect(header);
  // Drawn over a solid fill, a picture with transparent parts still paints opaque.
  rukFillRect(dc, target, RGB(0, 0, 0));
  (TRukApplication::Instance().DarkMode() ? headerDark_ : headerLight_)->Draw(dc, target);
  // The accent underline is drawn after the picture so the picture cannot cover it.
  rukFillRect(dc, RECT{header.Left, header.Bottom - Scale(1), header.Right, header.Bottom}, InstallerPalette().Accent);
}

void TInstallerFormViewInfo::PaintHeaderTexts(HDC dc) const {
  const TInstallerCustomPage* page = Form().ActivePage();
  // Without an active page the header shows only its picture.
  if (!page) return;
  const TRukRect area = HeaderTextArea();
  const int dpi = Form().CurrentDpi();
  // Transparent mode lets the header picture show between the glyphs.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, InstallerPalette().HeaderText);

  const std::u16string title = page->Title();
  {
    // Each font lives only in its block, and the measuring inside uses the same font as the
    // drawing, since title and description differ in size.
    TRukSelection font(dc, rukFont(TRukFontSpec{.Name = u"Segoe UI", .Size = 11}, dpi));
    // The title's rectangle starts at the area's top and is as high as the title needs.
    RECT r{area.Left, area.Top, area.Right, area.Top + MeasureHeight(dc, title, area)};
    DrawTextW(dc, rukW(title), -1, &r, TextFlags(title));
  }
  const std::u16string description = page->Description();
  {
    TRukSelection font(dc, rukFont(TRukFontSpec{.Name = u"Segoe UI", .Size = 8}, dpi));
    // The description is bottom-aligned: its top is the area's bottom minus its measured height.
    RECT r{area.Left, area.Bottom - MeasureHeight(dc, description, area), area.Right, area.Bottom};
    DrawTextW(dc, rukW(description), -1, &r, TextFlags(description));
  }
}
