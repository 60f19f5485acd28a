#pragma once
// The text layout on a GDI device context: fonts measured with the DC's
// text metrics and character extents, drawn with ExtTextOutW at the measured
// advances. Windows only.
#include <windows.h>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "Ruk/UI/TextLayout/TextCanvas.h"
#include "Ruk/UI/Win/GdiObjects.h"

// Fonts of text layouts, created on first use; a missing face falls back to
// the library's default.
class TRukGdiFontCache {
 public:
  HFONT Get(const TRukTextFont& font);

 private:
  using TKey = std::tuple<std::u16string, int, uint8_t, int>;
  std::map<TKey, std::unique_ptr<TRukGdiObject<HFONT>>> fonts_;
};

class TRukGdiTextMeasurer : public IRukTextMeasurer {
 public:
  // Measures on dc, or on a memory DC of its own when dc is null.
  explicit TRukGdiTextMeasurer(HDC dc = nullptr);
  ~TRukGdiTextMeasurer() override;
  TRukGdiTextMeasurer(const TRukGdiTextMeasurer&) = delete;
  TRukGdiTextMeasurer& operator=(const TRukGdiTextMeasurer&) = delete;

  TRukTextMetrics GetMetrics(const TRukTextFont& font) override;
  void MeasureCharacters(const TRukTextFont& font, std::u16string_view text, std::span<int> widths) override;
  // Selects the font into the DC (kept selected until the next call).
  void Select(const TRukTextFont& font);
  HDC Dc() const { return dc_; }

 private:
  HDC ownDc_ = nullptr;
  HDC dc_;
  HGDIOBJ originalFont_;
  TRukGdiFontCache fonts_;
};

class TRukGdiTextCanvas : public IRukTextCanvas {
 public:
  TRukGdiTextCanvas(HDC dc, const TRukTextFont& font);

  const TRukTextFont& Font() const override { return font_; }
  void SetFont(const TRukTextFont& font) { font_ = font; }
  IRukTextMeasurer& Measurer() override { return measurer_; }
  bool RectVisible(const TRukRect& rect) override;
  bool BeginClip(const TRukRect& rect, TRukPoint offset) override;
  void EndClip() override;
  uint32_t ColorToRGB(TRukColor color) override;
  void DrawCharacters(const TRukTextFont& font, const TRukRect& rect, std::u16string_view characters,
                      std::span<const int> widths, TRukColor color, TRukColor fill) override;
  void FillRect(const TRukRect& rect, TRukColor color) override;
  void DrawClippedBlank(const TRukTextFont& font, const TRukRect& rect, TRukColor color) override;

 private:
  HDC dc_;
  TRukTextFont font_;
  TRukGdiTextMeasurer measurer_;
  std::vector<int> savedStates_;
};
