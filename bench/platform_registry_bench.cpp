// Starting on a large settings file: 200,000 values in 2,000 keys, then
// the keys a start-up opens (a few hundred, each read once). The file is
// parsed once, not once for every key: the time grows with the file, not
// with the file times the keys. And one store into such a file: the whole
// file rewritten, read back and saved; and one into a file of the usual
// few hundred values.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "registry.h"

namespace {

std::string WriteSettings(int values) {
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("registry_bench_" + std::to_string(::getpid()) + "_" + std::to_string(values) + ".ini"))
                               .string();
  std::ofstream out(file, std::ios::binary);
  const int perKey = 100;
  for (int k = 0; k < values / perKey; ++k) {
    out << "[SOFTWARE/Quorvane/Bastra/2.5/Key" << k << "]\n.key=true\n";
    for (int v = 0; v < perKey; ++v) out << "Value" << v << "=" << k * perKey + v << "\n";
  }
  return file;
}

void BM_OpenKeysOfALargeFile(benchmark::State &state) {
  const int values = static_cast<int>(state.range(0));
  const std::string file = WriteSettings(values);
  setenv("BASTRA_SETTINGS", file.c_str(), 1);
  for (auto _ : state) {
    for (int k = 0; k < 300; ++k) {
      TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Quorvane\\Bastra\\2.5\\Key" + std::to_string(k % 2000), KEY_READ,
                  TRegKey::NoCreate);
      benchmark::DoNotOptimize(key.GetString("Value7"));
    }
  }
  state.SetComplexityN(values);
  std::filesystem::remove(file);
}
BENCHMARK(BM_OpenKeysOfALargeFile)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_StoreIntoALargeFile(benchmark::State &state) {
  const int values = static_cast<int>(state.range(0));
  const std::string file = WriteSettings(values);
  setenv("BASTRA_SETTINGS", file.c_str(), 1);
  int n = 0;
  for (auto _ : state) {
    TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Quorvane\\Bastra\\2.5\\Key7");
    if (key.SetValue("Stored", std::to_string(++n)) != ERROR_SUCCESS) state.SkipWithError(key.FailureReason().c_str());
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_StoreIntoALargeFile)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_StoreIntoAFileOfUsualSize(benchmark::State &state) { BM_StoreIntoALargeFile(state); }
BENCHMARK(BM_StoreIntoAFileOfUsualSize)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
