// Save and open of the program's document (workspace part, design standard,
// design options) beside a bare workspace document holding the same
// 10,000 boreholes: what the program's part of the record adds.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bastradoc.h"
#include "borehole.h"

namespace {
// Shared by both document kinds in saving and opening, so the times differ only by what each kind
// writes and reads around the same boreholes.
constexpr int objects = 10000;

// A workspace document whose record is the workspace part alone.
class BareDoc : public QVNDocument {
 public:
  BareDoc() { SetDefaultExtension("QZD"); }
  explicit BareDoc(StreamableInit i) : QVNDocument(i) {}
  bool OpenByType(const char *) override { return ReadFile(); }
  bool SaveByType(const char *) override { return WriteFile(); }
  void Read(ipstream &in) override {
    TStreamableBase *p = this;
    in.readObject(p);
  }
  void Write(opstream &out) const override { out.writeObject(this); }
  std::string StreamableName() const override { return "BareBenchDocument"; }
  static TStreamer *Build(TStreamableBase *obj) {
    // With no object given, the streamer makes its own BareDoc through the stream constructor,
    // which skips the extension set by the default one; otherwise it works on the object passed
    // in.
    return new QVNDocument::Streamer(obj ? obj : new BareDoc(streamableInit));
  }
};
// The name must equal what StreamableName() returns: the writer puts that name in the record, and
// the reader finds Build by it.
TStreamableClass regBare("BareBenchDocument", &BareDoc::Build);

template <class D>
std::unique_ptr<D> Filled() {
  auto doc = std::make_unique<D>();
  doc->SetDefaultExtension("QZD");
  for (int i = 0; i < objects; ++i) doc->Add(new Borehole("Borehole " + std::to_string(i + 1)));
  return doc;
}

// The kind keeps the bare and bastra files apart and the process id keeps runs side by side apart,
// as in bastradoc_bench_bare1234.qzd. Save and open of one kind share a path, so each removes its
// file when done.
std::string BenchFile(const char *kind) {
  return (std::filesystem::temp_directory_path() /
          ("bastradoc_bench_" + std::string(kind) + std::to_string(::getpid()) + ".qzd"))
      .string();
}

template <class D>
void BM_Save(benchmark::State &state, const char *kind) {
  const std::string path = BenchFile(kind);
  auto doc = Filled<D>();
  doc->SetDocPath(path.c_str());
  // The document does not change between iterations, so the commit is forced with true; filling it
  // stays outside the timing.
  for (auto _ : state)
    if (!doc->Commit(true)) state.SkipWithError("save failed");
  std::filesystem::remove(path);
}

template <class D>
void BM_Open(benchmark::State &state, const char *kind) {
  const std::string path = BenchFile(kind);
  {
    // The block destroys the filled document before timing starts, so that only its file is left
    // to open from.
    auto doc = Filled<D>();
    doc->SetDocPath(path.c_str());
    doc->Commit(true);
  }
  for (auto _ : state) {
    // A new document each time, so every open starts from an empty one; its construction is timed
    // with the open.
    auto doc = std::make_unique<D>();
    doc->SetDefaultExtension("QZD");
    if (!doc->Open(0, path.c_str())) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(doc->Objects().size());
    state.PauseTiming();  // destroying 10,000 objects is not opening
    doc.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove(path);
}

// BENCHMARK takes a function of the state alone, so these wrappers fix the document type and the
// file kind.
void BM_SaveBare(benchmark::State &s) { BM_Save<BareDoc>(s, "bare"); }
void BM_SaveBastraDoc(benchmark::State &s) { BM_Save<BastraDoc>(s, "bastra"); }
void BM_OpenBare(benchmark::State &s) { BM_Open<BareDoc>(s, "bare"); }
void BM_OpenBastraDoc(benchmark::State &s) { BM_Open<BastraDoc>(s, "bastra"); }
}  // namespace

BENCHMARK(BM_SaveBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBastraDoc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBastraDoc)->Unit(benchmark::kMillisecond);
