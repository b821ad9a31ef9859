// The limit-state and working-stress branches of the design standards.
#include "designstandard.h"
#include "stdstreaming.h"

namespace {

// The base part of a record in the older framing: one byte, 2 when the
// base's version word (when the stream carries versions) and its part
// follow.
void ReadOldFramedBase(DesignStandard *object, ipstream &is) {
  const uint8 marker = is.readByte();
  if (marker != 2) return;  // the base part was not written here
  uint32 version = 0;
  if (is.CarriesVersions()) version = is.readWord32();
  DesignStandard::Streamer s(object);
  s.DesignStandard::Streamer::Read(is, version);
}

}  // namespace

// ---- limit state

Ratio_t LimitStateDesignStandard::FactorOnDrainedResistance(const Angle &) const { return Ratio_t(1.0); }
Ratio_t LimitStateDesignStandard::FactorOnUndrainedResistance() const { return Ratio_t(1.0); }
Ratio_t LimitStateDesignStandard::FactorOnBendingMoment() const { return Ratio_t(1.0); }
Ratio_t LimitStateDesignStandard::FactorOnShearForce() const { return Ratio_t(1.0); }
Ratio_t LimitStateDesignStandard::FactorOnSinglePropForce(bool) const { return Ratio_t(1.0); }
Ratio_t LimitStateDesignStandard::FactorOnDoublePropForce(unsigned, bool) const { return Ratio_t(1.0); }
Ratio_t LimitStateDesignStandard::FactorOnMultiPropForce(bool) const { return Ratio_t(1.0); }

void *LimitStateDesignStandard::Streamer::Read(ipstream &is, uint32 version) const {
  if (!object_) is.Fail("record of another class read as a limit-state design standard");
  if (version <= 1)
    ReadOldFramedBase(object_, is);
  else
    ReadBaseObject<DesignStandard>(object_, is);
  return object_;
}

void LimitStateDesignStandard::Streamer::Write(opstream &os) const { WriteBaseObject<DesignStandard>(object_, os); }

// ---- working stress

Ratio_t WorkingStressDesignStandard::FactorOnExternalAction(Action::Duration, Action::Effect) const {
  return Ratio_t(1.0);
}
Ratio_t WorkingStressDesignStandard::FactorOnGroundAction(Action::Duration, Action::Effect) const {
  return Ratio_t(1.0);
}
Ratio_t WorkingStressDesignStandard::FactorOnCoeffOfShearingResistance(const Angle &) const { return Ratio_t(1.0); }
Ratio_t WorkingStressDesignStandard::FactorOnDrainedCohesion(const Angle &) const { return Ratio_t(1.0); }
Ratio_t WorkingStressDesignStandard::FactorOnUndrainedStrength() const { return Ratio_t(1.0); }

// Asked through the virtual equilibrium type, so that a standard answering
// another type gets 1.0.
Ratio_t WorkingStressDesignStandard::FactorOnBendingMoment() const {
  return Ratio_t(GetEquilibriumType() == AtFailure ? 1.5 : 1.0);
}
Ratio_t WorkingStressDesignStandard::FactorOnShearForce() const { return FactorOnBendingMoment(); }
Ratio_t WorkingStressDesignStandard::FactorOnSinglePropForce(bool) const {
  return Ratio_t(GetEquilibriumType() == AtFailure ? 2.0 : 1.0);
}
Ratio_t WorkingStressDesignStandard::FactorOnDoublePropForce(unsigned, bool shortTerm) const {
  return FactorOnSinglePropForce(shortTerm);
}
Ratio_t WorkingStressDesignStandard::FactorOnMultiPropForce(bool shortTerm) const {
  return FactorOnSinglePropForce(shortTerm);
}

void *WorkingStressDesignStandard::Streamer::Read(ipstream &is, uint32 version) const {
  if (!object_) is.Fail("record of another class read as a working-stress design standard");
  if (version <= 3) {
    ReadOldFramedBase(object_, is);
    if (version == 2) SkipPointer(is);  // a factor-of-safety method of the old format
  } else {
    ReadBaseObject<DesignStandard>(object_, is);
  }
  return object_;
}

void WorkingStressDesignStandard::Streamer::Write(opstream &os) const {
  WriteBaseObject<DesignStandard>(object_, os);
}
