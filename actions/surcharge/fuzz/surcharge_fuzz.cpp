// libFuzzer target for the readers of surchargelib: any input must read or
// be refused with the stream error, and whatever reads must answer its
// stress queries and print without a crash or a leak. Built only with
// clang (-DBASTRA_FUZZ=ON); run with e.g.
//   build-fuzz/bin/surcharge_fuzz -max_total_time=60
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "exceptions.h"
#include "linestrip.h"
#include "objstrm.h"
#include "pointarea.h"
#include "surchmethod.h"
#include "uniform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const Quantity<0, 1, 0, double> interval = FiniteSurcharge::interval;
  try {
    imemstream is(data, size);
    TStreamableBase *p = nullptr;
    bool isNew = false;
    is.readObjectPointer(p, isNew);
    if (auto *s = dynamic_cast<Surcharge *>(p)) {
      for (double depth : {0.0, 0.5, 3.0, 12.0}) {
        try {
          s->VertStressAt(surch::Length(depth), surch::Ratio(0.4), surch::Ratio(0.3), surch::Length(5.0));
          s->HorzStressAt(surch::Length(depth), surch::Ratio(0.4), surch::Ratio(0.3), surch::Length(5.0));
        } catch (const Exception &) {
          // a method that does not serve the shape: a stated failure
        }
      }
      std::ostringstream os;
      try {
        s->PrintProperties(os, OutputParams());
        s->PrintDetails(os, OutputParams());
      } catch (const Exception &) {
        // a damaged duration or effect: a stated failure
      }
    }
    if (isNew) delete p;
  } catch (const TXStreamError &) {
  }
  if (!FiniteSurcharge::IsValidInterval(FiniteSurcharge::interval)) __builtin_trap();
  FiniteSurcharge::interval = interval;
  return 0;
}
