// Decoding every texture of both skins (from their stored image-set bytes)
// and computing the frame states of every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Skins/SkinFile.h"

namespace {
std::vector<std::vector<uint8_t>> StoredTextures() {
  std::vector<std::vector<uint8_t>> textures;
  for (const char* name : {"RukDefaultSkin.xml", "RukDefaultSkinDark.xml"}) {
    TRukFileStream file(rukFromUtf8(std::string(VEXAL_SOURCE_DIR) + "/resources/skins/" + name), fmOpenRead);
    TRukResourceCollection skin;
    skin.LoadFromStream(file);
    for (int i = 0; i < skin.Count(); ++i)
      if (auto* texture = dynamic_cast<TRukResourceTexture*>(skin.Item(i).Resource.get())) {
        TRukMemoryStream stored;
        texture->LocalImages().SaveToStream(stored);
        textures.push_back(stored.Bytes());
      }
  }
  return textures;
}

void BM_DecodeSkinTexturesAndFrameStates(benchmark::State& state) {
  const std::vector<std::vector<uint8_t>> textures = StoredTextures();
  int64_t frames = 0;
  for (auto _ : state) {
    for (const auto& bytes : textures) {
      TRukReadOnlyMemoryStream stream(bytes.data(), bytes.size());
      TRukSkinImageSet set;
      set.LoadFromStream(stream);
      TRukSkinImage& image = set.Get(96);
      image.PixelsForRead();  // inflates the dormant pixels
      // A change drops the states stored with the image, so they are computed.
      image.SetHitTestFrame(image.HitTestFrame() + 1);
      for (int32_t i = 0; i < image.FrameCount(); ++i) benchmark::DoNotOptimize(image.GetFrameState(i));
      frames += image.FrameCount();
    }
  }
  state.counters["textures"] = static_cast<double>(textures.size());
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeSkinTexturesAndFrameStates)->Unit(benchmark::kMicrosecond);

// Resampling every texture's nearest picture for a density that the skins
// do not hold: what a window pays once per texture after a move to a
// monitor of 120 or 168 dpi.
void BM_ResampleSkinTextures(benchmark::State& state) {
  const int32_t dpi = static_cast<int32_t>(state.range(0));
  std::vector<std::unique_ptr<TRukSkinImageSet>> sets;
  for (const auto& bytes : StoredTextures()) {
    TRukReadOnlyMemoryStream stream(bytes.data(), bytes.size());
    sets.push_back(std::make_unique<TRukSkinImageSet>());
    sets.back()->LoadFromStream(stream);
  }
  int64_t pixels = 0;
  for (auto _ : state) {
    for (auto& set : sets) {
      TRukSkinImageSetItem& nearest = set->Nearest(dpi);
      auto scaled = rukScaleSkinImage(nearest, nearest.Dpi(), dpi);
      pixels += static_cast<int64_t>(scaled->Width()) * scaled->Height();
    }
  }
  state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ResampleSkinTextures)->Arg(120)->Arg(168)->Arg(288)->Unit(benchmark::kMicrosecond);

void BM_LoadSkinFile(benchmark::State& state) {
  TRukFileStream file(rukFromUtf8(std::string(VEXAL_SOURCE_DIR) + "/resources/skins/RukDefaultSkin.xml"),
                      fmOpenRead);
  TRukMemoryStream bytes;
  bytes.LoadFromStream(file);
  for (auto _ : state) {
    bytes.SetPosition(0);
    TRukResourceCollection skin;
    skin.LoadFromStream(bytes);
    benchmark::DoNotOptimize(skin.Count());
  }
}
BENCHMARK(BM_LoadSkinFile)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
