/*
 * Implements the text canvas and its measurer on a Windows device context. The measurer selects
 * cached fonts into the DC and turns GDI's cumulative extents into the advance of each character.
 * The canvas draws through the same DC with those advances. Because the canvas's measurer wraps
 * the canvas DC, each Select leaves that font in the DC for the draw call that follows. Clipping
 * is a stack of SaveDC states that EndClip unwinds in reverse order.
 */
#include "Ruk/UI/TextLayout/GdiTextCanvas.h"

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Fonts.h"

namespace {

RECT ToRECT(const TRukRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

LPCWSTR ToW(std::u16string_view text) { return reinterpret_cast<LPCWSTR>(text.data()); }

}  // namespace

HFONT TRukGdiFontCache::Get(const TRukTextFont& font) {
  // Colour is not part of the key, since it is applied with SetTextColor at draw time; fonts that
  // differ only in colour share one HFONT.
  TKey key{font.Name, font.Size, font.Style.Bits, font.PixelsPerInch};
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second->Get();
  LOGFONTW lf{};
  // A negative lfHeight asks GDI for this character height rather than the cell height;
  // PixelHeight is at least 1, so the value is never zero.
  lf.lfHeight = -font.PixelHeight();
  lf.lfWeight = font.Style.Has(TRukFontStyle::Bold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.Style.Has(TRukFontStyle::Italic);
  lf.lfUnderline = font.Style.Has(TRukFontStyle::Underline);
  lf.lfStrikeOut = font.Style.Has(TRukFontStyle::StrikeOut);
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  // lstrcpynW truncates a longer face name to LF_FACESIZE units, the terminator included.
  lstrcpynW(lf.lfFaceName, rukW(rukFontFace(font.Name)), LF_FACESIZE);
  auto created = std::make_unique<TRukGdiObject<HFONT>>(CreateFontIndirectW(&lf));
  HFONT handle = created->Get();
  // The cache keeps ownership, so the returned handle stays valid for as long as the cache lives.
  fonts_.emplace(std::move(key), std::move(created));
  return handle;
}

// Initialisers run in member order: ownDc_ is set before dc_ reads it, and dc_ is set before the
// current font is read from it.
TRukGdiTextMeasurer::TRukGdiTextMeasurer(HDC dc)
    : ownDc_(dc ? nullptr : CreateCompatibleDC(nullptr)),
      dc_(dc ? dc : ownDc_),
      originalFont_(GetCurrentObject(dc_, OBJ_FONT)) {}

TRukGdiTextMeasurer::~TRukGdiTextMeasurer() {
  // Runs before fonts_ is destroyed, so the cached HFONTs are deselected from the DC before they
  // are deleted.
  SelectObject(dc_, originalFont_);
  if (ownDc_) DeleteDC(ownDc_);
}

void TRukGdiTextMeasurer::Select(const TRukTextFont& font) { SelectObject(dc_, fonts_.Get(font)); }

TRukTextMetrics TRukGdiTextMeasurer::GetMetrics(const TRukTextFont& font) {
  Select(font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc_, &tm);
  return {int(tm.tmHeight), int(tm.tmDescent), int(tm.tmExternalLeading)};
}

void TRukGdiTextMeasurer::MeasureCharacters(const TRukTextFont& font, std::u16string_view text,
                                            std::span<int> widths) {
  Select(font);
  std::vector<INT> extents(text.size());
  SIZE total{};
  // With a zero maximum extent and no fit count, extents receives the cumulative width up to each
  // unit; empty text or a failed call yields zero widths.
  if (text.empty() || !GetTextExtentExPointW(dc_, ToW(text), int(text.size()), 0, nullptr, extents.data(), &total)) {
    std::fill(widths.begin(), widths.end(), 0);
    return;
  }
  // Advances are the differences of cumulative extents: 7, 14, 22 become 7, 7, 8.
  int previous = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    widths[i] = extents[i] - previous;
    previous = extents[i];
  }
}

TRukGdiTextCanvas::TRukGdiTextCanvas(HDC dc, const TRukTextFont& font) : dc_(dc), font_(font), measurer_(dc) {}

bool TRukGdiTextCanvas::RectVisible(const TRukRect& rect) {
  const RECT r = ToRECT(rect);
  return ::RectVisible(dc_, &r) != FALSE;
}

bool TRukGdiTextCanvas::BeginClip(const TRukRect& rect, TRukPoint offset) {
  // Each call pushes one saved state and EndClip restores the latest one, so calls must nest.
  savedStates_.push_back(SaveDC(dc_));
  IntersectClipRect(dc_, rect.Left, rect.Top, rect.Right, rect.Bottom);
  // Moving the window origin by minus offset shifts everything drawn afterwards by plus offset on
  // the device.
  if (offset.X || offset.Y) OffsetWindowOrgEx(dc_, -offset.X, -offset.Y, nullptr);
  RECT box;
  return GetClipBox(dc_, &box) != NULLREGION;
}

void TRukGdiTextCanvas::EndClip() {
  // An EndClip without a matching BeginClip does nothing.
  if (savedStates_.empty()) return;
  RestoreDC(dc_, savedStates_.back());
  savedStates_.pop_back();
}

uint32_t TRukGdiTextCanvas::ColorToRGB(TRukColor color) {
  // clNone and clDefault resolve to the canvas's own font colour, not to the colour of the font
  // passed to a draw call.
  if (color == clNone || color == clDefault) color = font_.Color;
  if (rukIsSystemColor(color)) return GetSysColor(rukSystemColorIndex(color));
  return uint32_t(color) & 0xFFFFFF;
}

void TRukGdiTextCanvas::DrawCharacters(const TRukTextFont& font, const TRukRect& rect,
                                       std::u16string_view characters, std::span<const int> widths,
                                       TRukColor color, TRukColor fill) {
  measurer_.Select(font);
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  SetTextColor(dc_, ColorToRGB(color));
  UINT options = 0;
  if (fill != clNone) {
    SetBkColor(dc_, ColorToRGB(fill));
    // ETO_OPAQUE makes ExtTextOutW fill the whole rect with the background colour before drawing
    // the glyphs.
    options = ETO_OPAQUE;
  }
  SetBkMode(dc_, fill != clNone ? OPAQUE : TRANSPARENT);
  const RECT r = ToRECT(rect);
  std::vector<INT> dx(widths.begin(), widths.end());
  ExtTextOutW(dc_, rect.Left, rect.Top, options, &r, ToW(characters), UINT(characters.size()), dx.data());
}

void TRukGdiTextCanvas::FillRect(const TRukRect& rect, TRukColor color) {
  rukFillRect(dc_, ToRECT(rect), ColorToRGB(color));
}

void TRukGdiTextCanvas::DrawClippedBlank(const TRukTextFont& font, const TRukRect& rect, TRukColor color) {
  measurer_.Select(font);
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  SetTextColor(dc_, ColorToRGB(color));
  SetBkMode(dc_, TRANSPARENT);
  const RECT r = ToRECT(rect);
  // A single transparent space clipped to rect leaves only the font's underline or strike-out line
  // visible.
  ExtTextOutW(dc_, rect.Left, rect.Top, ETO_CLIPPED, &r, L" ", 1, nullptr);
}
