// libFuzzer target of the job-file reader and import: any bytes give
// records or an XVersion1; what was read writes back and reads again, and
// imports into a document whole or not at all.
//   build-fuzz/bin/oldjob_fuzz fuzz/oldjob/seeds -max_total_time=600
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bastradoc.h"
#include "jobdocument.h"
#include "oldjob.h"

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
  return 0;
}
