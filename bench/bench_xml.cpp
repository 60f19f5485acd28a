// Loading a 20 MB XML text document into the tree, against xmllint --noout
// (libxml2) on the same file in the same run. The target: at least half of
// xmllint's speed. Run: build/bench/bench/bench_xml
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "Ruk/Base/FileFormats/XML/Document.h"
#include "Ruk/Base/Strings.h"

namespace {
constexpr size_t kDocumentBytes = 20u << 20;

// An install script grown to size: nested groups of file entries with
// attributes, text, a little non-ASCII, comments and references.
std::string MakeDocument() {
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<setup>\n  <product>\n";
  for (int group = 0; text.size() < kDocumentBytes; ++group) {
    text += "    <Components name=\"group" + std::to_string(group) + "\">\n      <!-- files of group -->\n";
    for (int i = 0; i < 40; ++i) {
      std::string n = std::to_string(group * 40 + i);
      text += "      <File name=\"$DEST\\System\\Plugins\\file" + n + ".dll\" lang-family=\"" +
              (i % 3 ? "" : "RU") + "\" size=\"" + n + "\">source/\xD0\x96" "file" + n +
              ".dll &amp; more</File>\n";
    }
    text += "    </Components>\n";
  }
  return text + "  </product>\n</setup>\n";
}

// The document's file, removed when the program ends.
class TTempDocument {
 public:
  TTempDocument() : path_("/tmp/vexal-bench-xml-" + std::to_string(getpid()) + ".xml") {
    std::string text = MakeDocument();
    FILE* file = std::fopen(path_.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  ~TTempDocument() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

const std::string& DocumentFile() {
  static const TTempDocument document;
  return document.Path();
}

void BM_LoadXmlTextIntoTree(benchmark::State& state) {
  const std::u16string path = rukFromUtf8(DocumentFile());
  for (auto _ : state) {
    TRukXMLDocument document;
    document.LoadFromFile(path);
    if (document.Count() != 1) state.SkipWithError("document did not load");
    benchmark::DoNotOptimize(document.Nodes(0));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kDocumentBytes));
}
BENCHMARK(BM_LoadXmlTextIntoTree)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_XmllintNoout(benchmark::State& state) {
  const std::string command = "xmllint --noout '" + DocumentFile() + "'";
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("xmllint is not available");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kDocumentBytes));
}
BENCHMARK(BM_XmllintNoout)->Unit(benchmark::kMillisecond)->UseManualTime();
}  // namespace

BENCHMARK_MAIN();
