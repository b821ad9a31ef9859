// libFuzzer target of the job-file reader and import: any bytes give
// records or an XVersion1; what was read writes back and reads again, and
// imports into a document whole or not at all; every object an import made
// is valid as its class judges it (a stage's validity is whether it can be
// calculated, and is left out).
//   build-fuzz/bin/oldjob_fuzz fuzz/oldjob/seeds -max_total_time=600
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bastradoc.h"
#include "jobdocument.h"
#include "oldjob.h"
#include "stage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char *>(data), size);
  std::unique_ptr<OldBastraDoc> doc;
  try {
    doc = OldBastraDoc::FromBytes(bytes);
    auto again = OldBastraDoc::FromBytes(doc->Compose().Serialize());
    if (again->SoilCount() != doc->SoilCount() || again->StageCount() != doc->StageCount() ||
        again->SurchargeCount() != doc->SurchargeCount())
      std::abort();
  } catch (const XVersion1 &) {
  }
  if (!doc) return 0;
  BastraDoc document;
  try {
    ImportJobDocument(document, *doc);
    if (document.Objects().empty()) std::abort();
  } catch (const TXOwl &) {
    // A conversion refused a record: nothing may have reached the document.
    if (!document.Objects().empty()) std::abort();
  }
  for (const EngineeringObject *o : document.Objects()) {
    if (dynamic_cast<const Stage *>(o) || o->IsValid()) continue;
    std::fprintf(stderr, "the import made an invalid object: %s\n", o->Name().c_str());
    std::abort();
  }
  return 0;
}
