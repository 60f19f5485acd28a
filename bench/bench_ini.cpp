// INI file: lookups of every key in a section of 10,000 keys, and loading and
// saving a 5 MB file in each encoding.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/Strings.h"

namespace {
// Number of keys in the one section the lookup benchmark reads.
constexpr int kKeys = 10000;
// 5 MiB; FillFiveMegabytes stops once its estimate reaches this.
constexpr size_t kFileBytes = 5u << 20;

std::u16string KeyName(int i) { return u"SettingNumber" + rukIntToStr(i); }

// Sections of 200 keys each until the UTF-8 text holds about 5 MB.
void FillFiveMegabytes(TRukIniFile& ini) {
  size_t bytes = 0;
  for (int section = 0; bytes < kFileBytes; ++section) {
    std::u16string name = u"Section" + rukIntToStr(section);
    for (int key = 0; key < 200 && bytes < kFileBytes; ++key) {
      std::u16string value = u"value of key " + rukIntToStr(key) + u" in section " + name + u", some text";
      ini.WriteString(name, KeyName(key), value);
      // An estimate from character counts, not the saved size; the benchmarks take throughput from
      // the file itself.
      bytes += KeyName(key).size() + value.size() + 3;
    }
  }
}

std::u16string TempFile(const char* name) {
  return (std::filesystem::temp_directory_path() / name).u16string();
}

TRukTextEncoding EncodingOf(int64_t index) {
  // Maps the DenseRange argument 0 or 1 to its encoding; any other index gives CodePage(0).
  switch (index) {
    case 0: return TRukTextEncoding::UTF16LE();
    case 1: return TRukTextEncoding::UTF8();
    default: return TRukTextEncoding::CodePage(0);
  }
}

void LabelEncoding(benchmark::State& state) {
  static const char* const kNames[] = {"UTF-16LE", "UTF-8", "code page"};
  // Indexed by the same argument as EncodingOf, so the two orders must match.
  state.SetLabel(kNames[state.range(0)]);
}
}  // namespace

static void BM_IniLookupTenThousandKeys(benchmark::State& state) {
  TRukIniFile ini;
  for (int i = 0; i < kKeys; ++i) ini.WriteInteger(u"Big", KeyName(i), i);
  ini.WriteString(u"Other", u"k", u"v");  // a second section, after the one looked up
  std::vector<std::u16string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back(KeyName(i));
  for (auto _ : state) {
    int64_t sum = 0;
    // Summing the reads and passing the sum to DoNotOptimize keeps the lookups from being
    // optimised away.
    for (const auto& key : keys) sum += ini.ReadInteger(u"Big", key, 0);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_IniLookupTenThousandKeys)->Unit(benchmark::kMillisecond);

static void BM_IniLoadFiveMegabytes(benchmark::State& state) {
  std::u16string path = TempFile("vexal-bench-load.ini");
  {
    // The source is built and saved in its own scope, before the timed loop, so only loading is
    // measured.
    TRukIniFile source;
    FillFiveMegabytes(source);
    source.SaveToFile(path, EncodingOf(state.range(0)));
  }
  // The size on disk differs per encoding, so the throughput is taken from the actual file.
  size_t fileBytes = std::filesystem::file_size(std::filesystem::path(path));
  for (auto _ : state) {
    TRukIniFile ini(path);
    benchmark::DoNotOptimize(ini.SectionCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fileBytes));
  LabelEncoding(state);
  std::filesystem::remove(std::filesystem::path(path));
}
BENCHMARK(BM_IniLoadFiveMegabytes)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

static void BM_IniSaveFiveMegabytes(benchmark::State& state) {
  std::u16string path = TempFile("vexal-bench-save.ini");
  TRukIniFile ini;
  FillFiveMegabytes(ini);
  TRukTextEncoding encoding = EncodingOf(state.range(0));
  for (auto _ : state) {
    // Each iteration rewrites the same file.
    if (!ini.SaveToFile(path, encoding)) state.SkipWithError("cannot save");
  }
  // The size of the last save, which is the same content in the same encoding each time.
  size_t fileBytes = std::filesystem::file_size(std::filesystem::path(path));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fileBytes));
  LabelEncoding(state);
  std::filesystem::remove(std::filesystem::path(path));
}
BENCHMARK(BM_IniSaveFiveMegabytes)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
