// libFuzzer target of walllib's readers of outside input: a wall's stream
// record (with its material, interface and section) and a record line of
// the section database. Any input must read or throw the stream error or
// the library's Exception, and a wall read without error must be valid as
// its class judges it. Built only with clang (-DBASTRA_FUZZ=ON); run with
// e.g. build-fuzz/bin/wall_fuzz -max_total_time=60
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "exceptions.h"
#include "objstrm.h"
#include "sheetpilesection.h"
#include "wall.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  try {
    imemstream is(data, size);
    Wall *w = nullptr;
    Wall::readPtr(is, w);
    std::unique_ptr<Wall> owned(w);
    if (w) {
      if (!w->IsValid()) {
        std::fprintf(stderr, "a wall record read without error made an invalid wall\n");
        std::abort();
      }
      w->EI();
    }
  } catch (const TXStreamError &) {
  } catch (const Exception &) {
  }
  try {
    const std::string line(reinterpret_cast<const char *>(data), size);
    ParseSectionRecord(line, size % 2 == 0, "fuzz", 1, "X");
  } catch (const Exception &) {
  }
  return 0;
}
