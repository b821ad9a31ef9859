// libFuzzer target for the readers of the soil column: any input must read
// or be refused with the stream error (object records of soils, layers and
// boreholes) or with the soil database error (property files), never
// crash or leak. Built only with clang (-DBASTRA_FUZZ=ON); run with e.g.
//   build-fuzz/bin/soilcolumn_fuzz -max_total_time=60
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "borehole.h"
#include "exceptions.h"
#include "layer.h"
#include "objstrm.h"
#include "soildll.h"
#include "soiltypes.h"

namespace {

// Deletes what one pointer record brought: a borehole with its new layers
// and their new soils, a layer with its new soil, or a soil.
void Dispose(TStreamableBase *p) {
  if (auto *b = dynamic_cast<Borehole *>(p)) {
    for (Layer *l : b->Layers()) {
      if (l->SoilReadNew()) delete l->GetSoil();
      delete l;
    }
  } else if (auto *l = dynamic_cast<Layer *>(p)) {
    if (l->SoilReadNew()) delete l->GetSoil();
  }
  delete p;
}

const std::string &Folder() {
  static const std::string folder = [] {
    char tmpl[] = "/tmp/soilfuzzXXXXXX";
    const char *d = mkdtemp(tmpl);
    return std::string(d ? d : "/tmp");
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  try {
    imemstream is(data, size);
    TStreamableBase *p = nullptr;
    bool isNew = false;
    is.readObjectPointer(p, isNew);
    if (isNew) Dispose(p);
  } catch (const TXStreamError &) {
  }
  // The same bytes as the custom soil's property file.
  {
    std::ofstream(Folder() + "/custsoil.qdb", std::ios::binary)
        .write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    SetSoilDataFolder(Folder());
    CustomSoil soil("fuzz");
    try {
      soil.ReadDatabase();
    } catch (const Exception &) {
    }
    try {
      delete soil.ClassDescriptors();
    } catch (const Exception &) {
    }
  }
  return 0;
}
