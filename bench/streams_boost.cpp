// The records of streams_bench written and read with Boost.Serialization's
// binary archives, for comparison in the same run: 100,000 pointers, a
// tenth of them to an object already written (Boost tracks them as our
// streams do and writes a reference). Two forms: pointers to a polymorphic
// base whose class is exported by name, as our streams record every object
// by its class's registered name, and pointers to a class without virtual
// functions, Boost's plainest path. Built into streams_bench only when
// Boost.Serialization is found.
#include <benchmark/benchmark.h>

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/string.hpp>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace boostbench {

constexpr int kObjects = 100000;

class Base {
 public:
  virtual ~Base() = default;
  template <class Archive>
  void serialize(Archive &, unsigned) {}
};

class Item : public Base {
 public:
  std::string name;
  double value = 0;
  std::int32_t index = 0;
  template <class Archive>
  void serialize(Archive &ar, unsigned) {
    ar &boost::serialization::base_object<Base>(*this);
    ar &name &value &index;
  }
};

struct Plain {
  std::string name;
  double value = 0;
  std::int32_t index = 0;
  template <class Archive>
  void serialize(Archive &ar, unsigned) {
    ar &name &value &index;
  }
};

template <class T, class Pointer>
struct Graph {
  std::vector<std::unique_ptr<T>> owned;
  std::vector<Pointer> order;
};

template <class T, class Pointer>
Graph<T, Pointer> MakeGraph() {
  Graph<T, Pointer> g;
  for (int i = 0; i < kObjects * 9 / 10; ++i) {
    auto it = std::make_unique<T>();
    it->name = "Layer " + std::to_string(i);
    it->value = i * 0.5;
    it->index = i;
    g.order.push_back(it.get());
    g.owned.push_back(std::move(it));
  }
  for (int i = 0; i < kObjects / 10; ++i) g.order.push_back(g.owned[static_cast<std::size_t>(i) * 7].get());
  return g;
}

template <class Pointer, class Graph>
std::string Write(const Graph &g) {
  std::ostringstream os;
  {
    boost::archive::binary_oarchive ar(os);
    const std::uint32_t n = static_cast<std::uint32_t>(g.order.size());
    ar << n;
    for (Pointer p : g.order) ar << p;
  }
  return os.str();
}

template <class T, class Pointer>
void BM_Write(benchmark::State &state) {
  auto g = MakeGraph<T, Pointer>();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string b = Write<Pointer>(g);
    bytes = b.size();
    benchmark::DoNotOptimize(b.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * kObjects);
}

// Reading into a base pointer: the class is found by its exported name.
void BM_BoostWriteObjects(benchmark::State &state) { BM_Write<Item, const Base *>(state); }
void BM_BoostReadObjects(benchmark::State &state) {
  const std::string b = Write<const Base *>(MakeGraph<Item, const Base *>());
  for (auto _ : state) {
    std::istringstream is(b);
    boost::archive::binary_iarchive ar(is);
    std::uint32_t n = 0;
    ar >> n;
    std::vector<std::unique_ptr<Base>> got;
    got.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      Base *p = nullptr;
      ar >> p;
      // The first 90% are new objects, the rest references to them.
      if (i < static_cast<std::uint32_t>(kObjects * 9 / 10)) got.emplace_back(p);
    }
    benchmark::DoNotOptimize(got.data());
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
void BM_BoostPlainWriteObjects(benchmark::State &state) { BM_Write<Plain, const Plain *>(state); }
void BM_BoostPlainReadObjects(benchmark::State &state) {
  const std::string b = Write<const Plain *>(MakeGraph<Plain, const Plain *>());
  for (auto _ : state) {
    std::istringstream is(b);
    boost::archive::binary_iarchive ar(is);
    std::uint32_t n = 0;
    ar >> n;
    std::vector<std::unique_ptr<Plain>> got;
    got.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      Plain *p = nullptr;
      ar >> p;
      if (i < static_cast<std::uint32_t>(kObjects * 9 / 10)) got.emplace_back(p);
    }
    benchmark::DoNotOptimize(got.data());
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}

}  // namespace boostbench

BOOST_CLASS_EXPORT_GUID(boostbench::Item, "BenchItem")

BENCHMARK(boostbench::BM_BoostWriteObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(boostbench::BM_BoostReadObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(boostbench::BM_BoostPlainWriteObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(boostbench::BM_BoostPlainReadObjects)->Unit(benchmark::kMillisecond);
