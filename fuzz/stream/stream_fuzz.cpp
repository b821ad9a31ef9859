// libFuzzer target of the stream readers: any input must read or end in the
// stream error (or the system's own error of a data file it names); a crash, a hang, a leak, a sanitizer report or any other
// exception is a finding. The first byte chooses the reading entry point
// (entries.h). Seed it with the corpus that stream_fuzz_seeds writes.
#include <cstddef>
#include <cstdint>

#include "entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  RunFuzzInput(data, size);
  return 0;
}
