// Writing and reading a document-sized graph of small objects: 100,000
// records, a tenth of them pointers to an object already written.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "objstrm.h"

namespace {

// An Item is written and read by its nested Streamer, which the stream library finds through the
// class name registered with Build. MakeGraph prepares the items and the order of pointers, and
// WriteGraph turns them into a buffer that holds a count followed by the objects. The read
// benchmark takes such a buffer apart again, using the count to know how many pointers follow.
class Item : public TStreamableBase {
 public:
  Item() = default;
  explicit Item(StreamableInit) {}
  std::string name;
  double value = 0;
  int32 index = 0;
  std::string StreamableName() const override { return "BenchItem"; }
  // With an object, the streamer wraps it for use; with null, it gets a new blank Item for Read to
  // fill.
  static TStreamer *Build(TStreamableBase *obj) { return new Streamer(obj ? obj : new Item(streamableInit)); }
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *o) : TNewStreamer(o), item(static_cast<Item *>(o)) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &os) const override { os << item->name << item->value << item->index; }
    // The fields must be read in the order in which Write puts them out.
    void *Read(ipstream &is, uint32) const override {
      is >> item->name >> item->value >> item->index;
      return item;
    }
    Item *item;
  };
};

// The name must equal what StreamableName returns, or the reader could not match a written object
// to Build.
TStreamableClass regItem("BenchItem", &Item::Build);

constexpr int kObjects = 100000;

// The pointers in order do not own their items and are valid only while owned holds them. Moving
// the Graph keeps them valid, as the items stay in place on the heap.
struct Graph {
  std::vector<std::unique_ptr<Item>> owned;
  std::vector<const Item *> order;  // what is written, shared ones repeated
};

Graph MakeGraph() {
  Graph g;
  for (int i = 0; i < kObjects * 9 / 10; ++i) {
    auto it = std::make_unique<Item>();
    it->name = "Layer " + std::to_string(i);
    it->value = i * 0.5;
    it->index = i;
    g.order.push_back(it.get());
    g.owned.push_back(std::move(it));
  }
  // The largest index is 9,999 * 7 = 69,993, below the 90,000 owned items, so each repeat names a
  // different item that was listed earlier.
  for (int i = 0; i < kObjects / 10; ++i) g.order.push_back(g.owned[static_cast<std::size_t>(i) * 7].get());
  return g;
}

std::string WriteGraph(const Graph &g) {
  omemstream os;
  os.writeWord32(static_cast<uint32>(g.order.size()));
  for (const Item *it : g.order) os.writeObjectPointer(it);
  return os.Buffer();
}

void BM_WriteObjects(benchmark::State &state) {
  Graph g = MakeGraph();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string b = WriteGraph(g);
    bytes = b.size();
    benchmark::DoNotOptimize(b.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_ReadObjects(benchmark::State &state) {
  std::string b = WriteGraph(MakeGraph());
  for (auto _ : state) {
    imemstream is(b);
    uint32 n = is.readWord32();
    std::vector<std::unique_ptr<TStreamableBase>> got;
    got.reserve(n);
    for (uint32 i = 0; i < n; ++i) {
      TStreamableBase *p = nullptr;
      bool isNew = false;
      is.readObjectPointer(p, isNew);
      // A repeated pointer refers to an item that got already owns, and storing it again would
      // delete it twice. The vector therefore ends with 90,000 entries out of 100,000 read, and
      // freeing them is part of each iteration.
      if (isNew) got.emplace_back(p);
    }
    benchmark::DoNotOptimize(got.data());
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}

}  // namespace

BENCHMARK(BM_WriteObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadObjects)->Unit(benchmark::kMillisecond);
