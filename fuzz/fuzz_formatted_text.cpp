// Formatted text: any markup must import and lay out without fault, rows
// must stack downwards, whole-rows-only must keep inside the bounds, and
// hit tests and drawing must see every placed block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Ruk/UI/TextLayout/TextLayout.h"

namespace {

// A canvas that draws nothing. It tracks how deeply clips are nested and aborts if it is given a
// different number of widths than characters, or a font size outside 1 to 200.
class TCountingCanvas : public IRukTextCanvas {
 public:
  const TRukTextFont& Font() const override { return font_; }
  IRukTextMeasurer& Measurer() override { return measurer_; }
  bool RectVisible(const TRukRect&) override { return true; }
  // The comma expression raises the depth and accepts the clip. Each EndClip lowers it again, so
  // after Draw a nonzero depth means a clip was never closed.
  bool BeginClip(const TRukRect&, TRukPoint) override { return ++depth, true; }
  void EndClip() override { --depth; }
  uint32_t ColorToRGB(TRukColor color) override { return uint32_t(color) & 0xFFFFFF; }
  void DrawCharacters(const TRukTextFont& font, const TRukRect&, std::u16string_view characters,
                      std::span<const int> widths, TRukColor, TRukColor) override {
    if (characters.size() != widths.size() || font.Size < 1 || font.Size > 200) std::abort();
  }
  void FillRect(const TRukRect&, TRukColor) override {}
  void DrawClippedBlank(const TRukTextFont&, const TRukRect&, TRukColor) override {}
  int depth = 0;

 private:
  TRukTextFont font_;
  TRukFixedPitchMeasurer measurer_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first four bytes are settings. Shorter inputs carry no text and are skipped.
  if (size < 4) return 0;
  // Two bytes of settings: import flags and options, alignments and width.
  const uint8_t importBits = data[0] & 0x1F, optionBits = data[1] & 0x1F;
  // The byte values are doubled, so width and height are even numbers from 0 to 510. For example,
  // 100 gives 200.
  const int width = data[2] * 2, height = data[3] * 2;
  // The rest is read as UTF-16 code units, and an odd last byte is dropped.
  std::u16string text(reinterpret_cast<const char16_t*>(data + 4), (size - 4) / 2);

  TCountingCanvas canvas;
  TRukTextLayout layout(canvas.Font(), canvas.Measurer());
  layout.SetText(text, {importBits});
  // The bounds start at (3, 5) and not at the origin, so the checks below do not depend on
  // coordinates that begin at zero.
  layout.SetBounds({3, 5, 3 + width, 5 + height});
  for (int option = 0; option < 5; ++option) layout.SetOption(option, (optionBits >> option) & 1);
  // The top three bits give 0 to 7, and taking them modulo 3 picks one of three alignments. For
  // example, 0xE0 gives 7, which becomes 1.
  layout.SetHorizontalAlignment(TRukTextHorizontalAlignment((data[0] >> 5) % 3));
  layout.SetVerticalAlignment(TRukTextVerticalAlignment((data[1] >> 5) % 3));

  const auto& rows = layout.Rows();
  for (size_t i = 1; i < rows.size(); ++i)
    if (rows[i]->Bounds.Top < rows[i - 1]->Bounds.Top) std::abort();
  const TRukSize measured = layout.MeasureSize();
  if (measured.Width < 0 || measured.Height < 0) std::abort();
  const bool wholeRows = (optionBits >> 2) & 1, autoHeight = optionBits & 1;
  // The height limit is checked only when option bit 2 is set and option bit 0 is clear.
  if (wholeRows && !autoHeight && measured.Height > height) std::abort();

  for (const auto& row : rows)
    for (const auto* block : row->Blocks) {
      const TRukRect r = block->Bounds();
      TRukTextLayoutHitInfo hit;
      // The top-left corner of each non-empty block must hit something. Empty blocks have no point
      // that is sure to lie inside them.
      if (!r.IsEmpty() && !layout.HitTest({r.Left, r.Top}, hit)) std::abort();
    }
  // The text taken back from the layout may be at most twice as long as the input.
  if (layout.ToString().size() > text.size() * 2) std::abort();
  layout.Draw(canvas);
  if (canvas.depth != 0) std::abort();
  return 0;
}
