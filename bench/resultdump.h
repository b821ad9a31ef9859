// The results of a calculated stage as text, every number to the last bit
// (hexadecimal floating point beside the general form): its messages, and
// for each earth-pressure command the printed summary and every point's
// coefficients, stresses, pressures and structural forces. A benchmark
// writes it when BENCH_DUMP names a file, so that a change meant only for
// speed can be shown to leave every result as it was.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "calccommand.h"
#include "earthpressures.h"
#include "horizon.h"
#include "message.h"
#include "stage.h"
#include "subhorizon.h"

namespace resultdump {

inline std::string Number(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g(%a)", v, v);
  return text;
}

inline void Messages(const Scenario &stage, std::ostream &os) {
  struct Print : UnaryFunctor<const Message *, void> {
    void operator()(const Message *m) override {
      *os << std::string(2 * level, ' ') << m->Text() << "\n";
      ++level;
      m->ForEachChildMessage(*this);
      --level;
    }
    std::ostream *os = nullptr;
    int level = 0;
  } print;
  print.os = &os;
  stage.ForEachMessage(print);
}

inline void Points(const EarthPressures &result, std::ostream &os) {
  for (const Message *m : result.GetMessages()) os << "message " << m->Text() << "\n";
  os << "max moment " << Number(result.MaxMoment().Value()) << " max shear " << Number(result.MaxShear().Value())
     << "\n";
  for (const Horizon *h : result.Horizons()) {
    os << "horizon " << Number(h->Top().Value()) << " " << Number(h->Bottom().Value()) << " prop "
       << Number(h->PropForce().Value()) << " " << Number(h->DesignPropForce().Value()) << " "
       << Number(h->PropForcePerProp().Value()) << " " << Number(h->DesignPropForcePerProp().Value()) << "\n";
    for (const SubHorizon *s : h->SubHorizons()) {
      os << " z " << Number(s->Depth().Value());
      for (int side = 0; side < 2; ++side) {
        using Ratio = SubHorizon::Ratio;
        using Pressure = SubHorizon::Pressure;
        for (Ratio (SubHorizon::*r)(int) const : {&SubHorizon::K, &SubHorizon::Kc})
          os << " " << Number((s->*r)(side).Value());
        for (Pressure (SubHorizon::*p)(int) const :
             {&SubHorizon::Strength, &SubHorizon::VertSurchargePressure, &SubHorizon::VertEffectiveStress,
              &SubHorizon::PoreWaterPressure, &SubHorizon::HorzSurchargePressure, &SubHorizon::HorzEffectiveStress,
              &SubHorizon::SoilPressure, &SubHorizon::SurchargePressure, &SubHorizon::GroundwaterPressure,
              &SubHorizon::EarthPressure, &SubHorizon::WaterPressure})
          os << " " << Number((s->*p)(side).Value());
      }
      os << " " << Number(s->TensionCrackWaterPressure().Value()) << " " << Number(s->MinActivePressure().Value())
         << " " << Number(s->BendingMoment().Value()) << " " << Number(s->DesignBendingMoment().Value()) << " "
         << Number(s->ShearForce().Value()) << " " << Number(s->DesignShearForce().Value()) << "\n";
    }
  }
}

// The stage's messages, then each command's results.
inline void StageResults(const Stage &stage, std::ostream &os) {
  os << "=== stage " << stage.Name() << "\n";
  Messages(stage, os);
  for (int n = 1; n <= 11; ++n) {
    const auto *command = dynamic_cast<const Stage::CalcEarthPr *>(stage.GetCommand(n));
    if (!command || !command->GetEarthPressures()) continue;
    os << "--- command " << n << "\n";
    command->GetEarthPressures()->Print(os, command->GetOutputParams());
    Points(*command->GetEarthPressures(), os);
  }
}

// The file that BENCH_DUMP names, or nothing.
inline void ToFileIfAsked(const std::string &text) {
  if (const char *path = std::getenv("BENCH_DUMP")) {
    std::ofstream out(path, std::ios::app);
    out << text;
  }
}

}  // namespace resultdump
