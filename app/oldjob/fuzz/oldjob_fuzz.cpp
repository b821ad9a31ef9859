// libFuzzer target of the job-file reader: any bytes give records or an
// XVersion1; what was read writes back and reads again.
//   build-fuzz/bin/oldjob_fuzz app/oldjob/fuzz/seeds -max_total_time=600
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "oldjob.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char *>(data), size);
  try {
    auto doc = OldBastraDoc::FromBytes(bytes);
    auto again = OldBastraDoc::FromBytes(doc->Compose().Serialize());
    if (again->SoilCount() != doc->SoilCount() || again->StageCount() != doc->StageCount() ||
        again->SurchargeCount() != doc->SurchargeCount())
      std::abort();
  } catch (const XVersion1 &) {
  }
  return 0;
}
