// Setup packages on a realistic product (text, executables, incompressible
// media, about 60 MiB): opening against liblzma decoding the same raw stream
// alone, checksum and RC4 throughput, peak memory of opening and extracting,
// and building at level 4 against the xz tool with the same settings.
//
// The product folder comes from VEXAL_BENCH_PRODUCT (see bench/README.md).
#include <benchmark/benchmark.h>
#include <lzma.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "Ruk/Base/Compression/Lzma.h"
#include "Ruk/Base/Crypto/Checksum.h"
#include "Ruk/Base/Crypto/RC4.h"
#include "setup/core/package/SetupPackageBuilder.h"
#include "setup/core/package/SetupPackageReader.h"

namespace fs = std::filesystem;

namespace {

using TBytes = std::vector<uint8_t>;

// Reads the whole file; a file that cannot be opened yields an empty buffer.
TBytes LoadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return TBytes(std::istreambuf_iterator<char>(in), {});
}

// Entry names use backslashes, e.g. docs/a.txt becomes docs\a.txt.
std::u16string EntryName(const fs::path& relative) {
  std::u16string name = relative.generic_u16string();
  std::replace(name.begin(), name.end(), u'/', u'\\');
  return name;
}

// Everything derived from the product once: the builder with every file
// added, the package it writes, its deciphered raw stream and plain content.
struct TProduct {
  // Kept so that BM_BuildLevel4 can commit again without adding the files anew.
  std::unique_ptr<TSetupPackageBuilder> Builder;
  TBytes Package;
  TBytes RawStream;  // deciphered payload without the 5 property bytes
  TBytes Plain;
  std::u16string LargestEntry;
  int64_t LargestSize = 0;

  static TProduct& Get() {
    // Built on first use and shared by every benchmark, so the setup stays outside the timed
    // loops.
    static TProduct product = Make();
    return product;
  }

 private:
  static TProduct Make() {
    const char* folder = std::getenv("VEXAL_BENCH_PRODUCT");
    if (!folder || !fs::is_directory(folder)) {
      std::cerr << "set VEXAL_BENCH_PRODUCT to a product folder (see bench/README.md)\n";
      // Without a product folder nothing can be measured, so the process stops with code 2.
      std::exit(2);
    }
    TProduct product;
    product.Builder = std::make_unique<TSetupPackageBuilder>(kSetupPackageSeed);
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(folder))
      if (item.is_regular_file()) files.push_back(item.path());
    // Sorted, so the entry order and thus the package are the same on every run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      TRukMemoryStream bytes(LoadFile(file));
      product.Builder->Add(bytes, EntryName(file.lexically_relative(folder)));
      // The largest entry is the one BM_PeakMemory extracts.
      if (bytes.Size() > product.LargestSize) {
        product.LargestSize = bytes.Size();
        product.LargestEntry = EntryName(file.lexically_relative(folder));
      }
    }
    TRukMemoryStream package;
    product.Builder->Commit(package, 4);
    product.Package = package.Bytes();

    TBytes payload(product.Package.begin() + kSetupPackageHeaderSize, product.Package.end());
    auto key = SetupPackageKey(kSetupPackageSeed);
    // The payload after the header is deciphered with the key derived from the same seed the
    // builder used.
    TRC4(key.data(), key.size()).Transform(payload.data(), payload.size());
    product.RawStream.assign(payload.begin() + 5, payload.end());
    TRukMemoryStream source(payload), plain;
    LzmaDecompress(source, plain, LoadLittleEndian32(&product.Package[8]));
    product.Plain = plain.Bytes();
    return product;
  }
};

void BM_OpenPackage(benchmark::State& state) {
  auto& product = TProduct::Get();
  for (auto _ : state) {
    TRukReadOnlyMemoryStream source(product.Package.data(), product.Package.size());
    TSetupPackageReader reader(source);
    benchmark::DoNotOptimize(reader.FileTable().Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * product.Plain.size()));
}

// The reference: liblzma alone, the whole raw stream in, the plain size out.
void BM_LiblzmaDecodeAlone(benchmark::State& state) {
  auto& product = TProduct::Get();
  for (auto _ : state) {
    // Like opening, each decode expands into a fresh buffer of the plain size.
    auto out = std::make_unique_for_overwrite<uint8_t[]>(product.Plain.size());
    lzma_options_lzma options{};
    // The same LZMA1 settings as the xz command below: a 4 MiB dictionary, lc 3, pb 2.
    options.dict_size = 4 << 20;
    options.lc = 3;
    options.pb = 2;
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_raw_decoder(&stream, filters) != LZMA_OK) state.SkipWithError("liblzma refused the settings");
    stream.next_in = product.RawStream.data();
    stream.avail_in = product.RawStream.size();
    stream.next_out = out.get();
    stream.avail_out = product.Plain.size();
    // Stops when the buffer is full, or when lzma_code returns anything but LZMA_OK, such as
    // LZMA_STREAM_END.
    while (stream.avail_out > 0 && lzma_code(&stream, LZMA_RUN) == LZMA_OK) {
    }
    lzma_end(&stream);
    // A short output means the stream was not fully decoded, so the timing would not be
    // comparable.
    if (stream.avail_out != 0) state.SkipWithError("liblzma did not decode the whole stream");
    benchmark::DoNotOptimize(out.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * product.Plain.size()));
}

void BM_Checksum(benchmark::State& state) {
  auto& product = TProduct::Get();
  for (auto _ : state) benchmark::DoNotOptimize(rukChecksum(product.Plain.data(), product.Plain.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * product.Plain.size()));
}

void BM_RC4(benchmark::State& state) {
  auto& product = TProduct::Get();
  // A copy, enciphered in place again on each iteration; ClobberMemory keeps the writes from being
  // dropped.
  TBytes block = product.RawStream;
  // Only throughput is measured, so any key serves.
  const uint8_t key[4] = {1, 2, 3, 4};
  TRC4 cipher(key, 4);
  for (auto _ : state) {
    cipher.Transform(block.data(), block.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * block.size()));
}

void BM_BuildLevel4(benchmark::State& state) {
  auto& product = TProduct::Get();
  for (auto _ : state) {
    TRukMemoryStream out;
    // Reserving the final size keeps buffer growth out of the timing.
    out.Bytes().reserve(product.Package.size());
    product.Builder->Commit(out, 4);
    benchmark::DoNotOptimize(out.Memory());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * product.Plain.size()));
}

// The xz tool with the settings of level 4, on the same plain content.
void BM_XzRawLevel4(benchmark::State& state) {
  auto& product = TProduct::Get();
  // The process id in the name keeps simultaneous runs from sharing the file.
  fs::path plainFile = fs::temp_directory_path() / ("vexal-bench-plain-" + std::to_string(getpid()));
  std::ofstream(plainFile, std::ios::binary)
      .write(reinterpret_cast<const char*>(product.Plain.data()), static_cast<std::streamsize>(product.Plain.size()));
  std::string command = "xz --format=raw --lzma1=lc=3,lp=0,pb=2,dict=4MiB,mode=fast,mf=hc4,nice=32,depth=16 -c <" +
                        plainFile.string() + " >/dev/null";
  for (auto _ : state) {
    // Timed by hand, because the work happens in another process; UseManualTime reports this time.
    auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("xz failed");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  fs::remove(plainFile);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * product.Plain.size()));
}

// ---- peak memory, measured in a child process through the kernel's
// high-water mark of resident memory (reset through clear_refs).

int64_t StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atoll(line.c_str() + std::strlen(field));
  return -1;
}

// The growth of the peak over the resident memory before `action`.
int64_t PeakGrowthKiB(const std::function<void()>& action) {
  std::ofstream("/proc/self/clear_refs") << "5";
  int64_t before = StatusKiB("VmRSS:");
  action();
  // For example, 100000 KiB resident before and a peak of 180000 KiB give 80000.
  return StatusKiB("VmHWM:") - before;
}

void BM_PeakMemory(benchmark::State& state) {
  auto& product = TProduct::Get();
  int64_t values[2] = {0, 0};
  for (auto _ : state) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) state.SkipWithError("pipe");
    pid_t child = fork();
    // Each measurement runs in a fresh child, so the parent's earlier allocations do not raise the
    // high-water mark; the child sends its two results through the pipe.
    if (child == 0) {
      int64_t results[2] = {0, 0};
      std::unique_ptr<TSetupPackageReader> reader;
      results[0] = PeakGrowthKiB([&] {
        TRukReadOnlyMemoryStream source(product.Package.data(), product.Package.size());
        reader = std::make_unique<TSetupPackageReader>(source);
      });
      results[1] = PeakGrowthKiB([&] {
        std::unique_ptr<TRukMemoryStream> entry;
        reader->Extract(product.LargestEntry, entry);
        std::fill(entry->Memory(), entry->Memory() + entry->Size(), 0);  // touch every page
      });
      [[maybe_unused]] auto written = write(pipeEnds[1], results, sizeof results);
      // _exit leaves the copied process without running exit handlers or static destructors.
      _exit(0);
    }
    // Closing the write end here lets read see end of file if the child dies without writing.
    close(pipeEnds[1]);
    [[maybe_unused]] auto read = ::read(pipeEnds[0], values, sizeof values);
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
  }
  state.counters["plain_MiB"] = static_cast<double>(product.Plain.size()) / (1 << 20);
  // values[0] is in KiB. The plain size is subtracted to show what opening needs beyond holding
  // the content, e.g. a peak of 70 MiB over 60 MiB of content shows 10.
  state.counters["open_peak_over_plain_MiB"] =
      static_cast<double>(values[0] * 1024 - static_cast<int64_t>(product.Plain.size())) / (1 << 20);
  state.counters["largest_entry_MiB"] = static_cast<double>(product.LargestSize) / (1 << 20);
  state.counters["extract_peak_MiB"] = static_cast<double>(values[1]) / 1024;
}

}  // namespace

// MinTime(3) gives these decodes a longer run for steadier figures.
BENCHMARK(BM_OpenPackage)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_LiblzmaDecodeAlone)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Checksum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RC4)->Unit(benchmark::kMillisecond);
// A full build is slow, so three iterations are fixed.
BENCHMARK(BM_BuildLevel4)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XzRawLevel4)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
// One fork gives the peaks; the counters, not the timing, are the result.
BENCHMARK(BM_PeakMemory)->Iterations(1);

BENCHMARK_MAIN();
