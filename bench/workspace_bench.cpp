// A workspace document of 10,000 objects: saved to a file and read back,
// and sorted by name (each run from the same shuffled order); and a
// document built one object at a time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "qvndoc.h"

namespace {

constexpr int objects = 10000;
using Length = Quantity<0, 1, 0, double>;

// The least that makes an EngineeringObject concrete: fixed names, null bitmaps and a null sheet.
// It adds no data of its own, so the base class streamer is enough for its record.
class BenchPart : public EngineeringObject {
 public:
  explicit BenchPart(StreamableInit i) : EngineeringObject(i) {}
  explicit BenchPart(const std::string &name) : EngineeringObject(name) {}
  EngineeringObject *Clone() const override { return new BenchPart(*this); }
  void Copy(const EngineeringObject &other) override { EngineeringObject::operator=(other); }
  std::string RegistryName() const override { return "BenchPart"; }
  std::string FileExtension() const override { return "part"; }
  std::string Type() const override { return "Part"; }
  TBitmap *CreateBitmap(bool) const override { return nullptr; }
  TBitmap *CreateIconStrip() const override { return nullptr; }
  int TypeIndex() const override { return 0; }
  bool IsAt(const Length &, const Length &) const override { return false; }
  Sheet *CreateUI(const Length &, const std::list<EngineeringObject *> &, bool, TWindow *) override {
    return nullptr;
  }
  std::string StreamableName() const override { return "BenchPart"; }
  // Given an object, the streamer works on that one; given null, it makes an empty part through
  // the StreamableInit constructor for the reader to fill.
  static TStreamer *Build(TStreamableBase *obj) { return new EngineeringObject::Streamer(obj ? obj : new BenchPart(streamableInit)); }
};

// Both ByType hooks ignore the type they are given and go straight to ReadFile and WriteFile, so
// the file's extension plays no part in the choice of format here.
class BenchDoc : public QVNDocument {
 public:
  BenchDoc() = default;
  explicit BenchDoc(StreamableInit i) : QVNDocument(i) {}
  bool OpenByType(const char *) override { return ReadFile(); }
  bool SaveByType(const char *) override { return WriteFile(); }
  void Read(ipstream &in) override {
    // The pointer starts at this document instead of null, so the record is meant for the existing
    // object; Build likewise makes a new document only for null.
    TStreamableBase *p = this;
    in.readObject(p);
  }
  void Write(opstream &out) const override { out.writeObject(this); }
  std::string StreamableName() const override { return "BenchDocument"; }
  static TStreamer *Build(TStreamableBase *obj) { return new QVNDocument::Streamer(obj ? obj : new BenchDoc(streamableInit)); }
};

// The registered names must equal what StreamableName returns for each class, since a record's
// class is looked up by name when it is read.
TStreamableClass regPart("BenchPart", &BenchPart::Build);
TStreamableClass regDoc("BenchDocument", &BenchDoc::Build);

// Names in a fixed shuffled order, of mixed case.
std::vector<std::string> ShuffledNames() {
  std::vector<std::string> names;
  // Even numbers give "soil 6", odd ones "Soil 7"; the number keeps the names distinct even when
  // case is ignored.
  for (int i = 0; i < objects; ++i) names.push_back((i % 2 ? "Soil " : "soil ") + std::to_string(i));
  // The constant seed repeats the same order in every run with the same standard library.
  std::shuffle(names.begin(), names.end(), std::mt19937(42));
  return names;
}

void Fill(BenchDoc &doc) {
  for (const std::string &n : ShuffledNames()) {
    auto *p = new BenchPart(n);
    p->SetNotes("stiff clay with occasional gravel");
    doc.Add(p);
  }
}

// The process id keeps two benchmark processes running at once from sharing a file. Within one
// process the name is the same at each call, so each benchmark removes the file when done.
std::string BenchFile() {
  return (std::filesystem::temp_directory_path() / ("workspace_bench_" + std::to_string(::getpid()) + ".qzd")).string();
}

void BM_SaveDocument(benchmark::State &state) {
  const std::string path = BenchFile();
  BenchDoc doc;
  Fill(doc);
  doc.SetDocPath(path.c_str());
  for (auto _ : state)
    if (!doc.Commit(true)) state.SkipWithError("save failed");
  std::filesystem::remove(path);
}

void BM_LoadDocument(benchmark::State &state) {
  const std::string path = BenchFile();
  {
    // The inner scope destroys the document that wrote the file before the timing starts.
    BenchDoc doc;
    Fill(doc);
    doc.SetDocPath(path.c_str());
    doc.Commit(true);
  }
  for (auto _ : state) {
    // A new document for each pass, so that every load starts from an empty one.
    auto doc = std::make_unique<BenchDoc>();
    if (!doc->Open(0, path.c_str())) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(doc->Objects().size());
    state.PauseTiming();  // the destruction of 10,000 objects is not loading
    doc.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove(path);
}

// Ignores the object passed in and hands out the saved pointers in turn. The index wraps at the
// size: with 10,000 objects, call 10,001 returns the first again, so each full pass starts at the
// beginning. The order must not be empty, and each pass must make exactly one call per object.
class Restore : public UnaryFunctor<EngineeringObject *, EngineeringObject *> {
 public:
  explicit Restore(std::vector<EngineeringObject *> order) : order_(std::move(order)) {}
  EngineeringObject *operator()(EngineeringObject *) override { return order_[i_++ % order_.size()]; }

 private:
  std::vector<EngineeringObject *> order_;
  std::size_t i_ = 0;
};

void BM_ObjectSortByName(benchmark::State &state) {
  BenchDoc doc;
  Fill(doc);
  // Taken before the first sort, while the objects still stand in the shuffled order; it copies
  // pointers only.
  Restore shuffled(std::vector<EngineeringObject *>(doc.Objects().begin(), doc.Objects().end()));
  for (auto _ : state) {
    state.PauseTiming();
    // Without this, every iteration after the first would sort a list already in order.
    doc.TransformObjects(shuffled);
    state.ResumeTiming();
    doc.ObjectSortByName();
  }
}

// A document built one object at a time, as an import does: 10,000 and
// 100,000 objects of distinct names, each Add checking the objects held and
// their names; the destruction of the document is not timed.
void BM_AddOneAtATime(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<EngineeringObject *> parts;
    parts.reserve(n);
    // The parts are made while the clock is stopped, so that the timed loop holds only the Add
    // calls.
    for (int i = 0; i < n; ++i) parts.push_back(new BenchPart("Part " + std::to_string(i)));
    auto doc = std::make_unique<BenchDoc>();
    state.ResumeTiming();
    for (EngineeringObject *p : parts) doc->Add(p);
    state.PauseTiming();
    if (static_cast<int>(doc->Objects().size()) != n) state.SkipWithError("an object was not added");
    doc.reset();
    state.ResumeTiming();
  }
  // With a rate per object, an Add whose cost grew with the objects held would show as a lower
  // rate at 100,000 than at 10,000.
  state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectSortByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddOneAtATime)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
