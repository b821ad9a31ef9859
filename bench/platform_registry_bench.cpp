// Starting on a large settings file: 200,000 values in 2,000 keys, then
// the keys a start-up opens (a few hundred, each read once). The file is
// parsed once, not once for every key: the time grows with the file, not
// with the file times the keys. And one store into such a file: the whole
// file rewritten, read back and saved; and one into a file of the usual
// few hundred values. And a burst of stores (a dialog's OK) while another
// process holds the file's lock: the first store waits, those that follow
// it closely keep their values without waiting again.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/file.h>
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

void BM_StoresUnderAHeldLock(benchmark::State &state) {
  const int stores = static_cast<int>(state.range(0));
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A file new to the process each time, so that each burst starts with
    // the first store's full wait.
    const std::string file = WriteSettings(300 + ++run);
    setenv("BASTRA_SETTINGS", file.c_str(), 1);
    const int held = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (held < 0 || ::flock(held, LOCK_EX) != 0) state.SkipWithError("the lock could not be held");
    TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Quorvane\\Bastra\\2.5\\Key7");
    state.ResumeTiming();
    for (int i = 0; i < stores; ++i)
      if (key.SetValue("Burst" + std::to_string(i), std::to_string(i)) != ERROR_SUCCESS)
        state.SkipWithError(key.FailureReason().c_str());
    state.PauseTiming();
    ::close(held);
    // What was kept is written with the next store, once the lock is free.
    if (key.SetValue("After", "1") != ERROR_SUCCESS) state.SkipWithError(key.FailureReason().c_str());
    std::filesystem::remove(file);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StoresUnderAHeldLock)->Arg(9)->Arg(50)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
