// Formatted text of 10,000 words with tags, links and line breaks: import,
// first layout at a fixed width, and the relayout after a resize (the
// characters are measured once, so a relayout only arranges).
#include <benchmark/benchmark.h>

#include <string>

#include "Ruk/UI/TextLayout/TextLayout.h"

namespace {

// Builds the text from ten words in turn, adding markup at fixed positions: in each run of 50
// words, words 7 to 9 are bold, and in each run of 120, words 33 to 40 are red. A link comes
// before word 99 of every 200, and words 150 to 160 of every 300 are size 14. A line break follows
// every 80th word, which gives 125 lines.
std::u16string TenThousandWords() {
  static const char16_t* const kWords[] = {u"player", u"setup", u"install", u"a", u"of", u"folder",
                                           u"configuration", u"the", u"update", u"shortcut"};
  std::u16string text;
  for (int i = 0; i < 10000; ++i) {
    if (i % 50 == 7) text += u"[B]";
    if (i % 120 == 33) text += u"[COLOR=Red]";
    if (i % 200 == 99) text += u"www.vexal.org ";
    if (i % 300 == 150) text += u"[SIZE=14]";
    text += kWords[i % 10];
    if (i % 50 == 9) text += u"[/B]";
    if (i % 120 == 40) text += u"[/COLOR]";
    if (i % 300 == 160) text += u"[/SIZE]";
    text += i % 80 == 79 ? u"\n" : u" ";
  }
  return text;
}

// Every benchmark uses this one settings value, so each of them imports the markup the same way.
const TRukTextImportSettings kSettings = TRukTextImportSettings::All();

// No bounds or options are set here, so each pass times SetText alone. The block count is kept
// alive so the import's result is used.
void BM_ImportFormattedText(benchmark::State& state) {
  const std::u16string text = TenThousandWords();
  TRukFixedPitchMeasurer measurer;
  TRukTextLayout layout(TRukTextFont{}, measurer);
  for (auto _ : state) {
    layout.SetText(text, kSettings);
    benchmark::DoNotOptimize(layout.Blocks().size());
  }
}
BENCHMARK(BM_ImportFormattedText)->Unit(benchmark::kMillisecond);

void BM_LayoutFormattedTextAtFixedWidth(benchmark::State& state) {
  const std::u16string text = TenThousandWords();
  TRukFixedPitchMeasurer measurer;
  TRukTextLayout layout(TRukTextFont{}, measurer);
  // The text is imported again on each pass, so the time covers the import and then arranging it
  // with word wrap at a width of 600.
  layout.SetBounds({0, 0, 600, 400});
  layout.SetOption(TRukTextLayoutOption::WordWrap, true);
  layout.SetOption(TRukTextLayoutOption::AutoHeight, true);
  for (auto _ : state) {
    layout.SetText(text, kSettings);
    benchmark::DoNotOptimize(layout.MeasureSize());
  }
}
BENCHMARK(BM_LayoutFormattedTextAtFixedWidth)->Unit(benchmark::kMillisecond);

void BM_RelayoutAfterResize(benchmark::State& state) {
  TRukFixedPitchMeasurer measurer;
  TRukTextLayout layout(TRukTextFont{}, measurer);
  // The text is imported once, outside the loop, so the passes only change the bounds and measure
  // again.
  layout.SetText(TenThousandWords(), kSettings);
  layout.SetOption(TRukTextLayoutOption::WordWrap, true);
  layout.SetOption(TRukTextLayoutOption::AutoHeight, true);
  int width = 600;
  for (auto _ : state) {
    // The width switches between 600 and 601, so every SetBounds call differs from the one before.
    // The same characters are then arranged at nearly the same width.
    width = width == 600 ? 601 : 600;
    layout.SetBounds({0, 0, width, 400});
    benchmark::DoNotOptimize(layout.MeasureSize());
  }
}
BENCHMARK(BM_RelayoutAfterResize)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
