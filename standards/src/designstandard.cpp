/*
 * Turns characteristic soil strengths, actions and structural forces into design values with the
 * factors that a standard supplies. Actions and structural forces are multiplied by their factor,
 * while soil strengths are divided by it. Wall friction, wall adhesion, overdig and crack depth
 * come from helper objects that are created for one call and deleted on return. The rest covers
 * editing through a clone, defaults in the registry and stream records. The sheet maker and the
 * notice hook are shared by all standards; until they are set, editing ends as a cancel and the
 * upgrade notice does nothing.
 */
#include "designstandard.h"

#include <cmath>
#include <memory>

#include "exceptions.h"
#include "interface.h"
#include "limitingcoeffs.h"
#include "material.h"
#include "qvndll.h"
#include "registry.h"
#include "standarddll.h"
#include "stdstreaming.h"

namespace {

DesignStandard::SheetMaker sheetMaker = nullptr;
DesignStandard::NoticeHook noticeHook = nullptr;

}  // namespace

const Angle DesignStandard::fos_threshold1(20.0);
const Angle DesignStandard::fos_threshold2(30.0);

void DesignStandard::SetSheetMaker(SheetMaker maker) { sheetMaker = maker; }
DesignStandard::SheetMaker DesignStandard::GetSheetMaker() { return sheetMaker; }
void DesignStandard::SetNoticeHook(NoticeHook hook) { noticeHook = hook; }

void DesignStandard::ShowUpgradeNotice() {
  if (noticeHook) noticeHook(StandardString(StandardStrings::UpgradeNotice));
}

DesignStandard::~DesignStandard() = default;

// Neutral answers for a standard without a rule of its own: a factor of 1 and pressures passed
// through unchanged. Eurocode7CaseB, for one, replaces FactoredEarthPr.
Ratio_t DesignStandard::FactorOnUnitWeight() const { return Ratio_t(1.0); }
Pressure_t DesignStandard::FactoredEarthPr(const Pressure_t &p) const { return Pressure_t(p.Value()); }
Pressure_t DesignStandard::FactoredWaterPr(const Pressure_t &p) const { return Pressure_t(p.Value()); }
unsigned DesignStandard::CantileverToeIn() const { return 20; }
// The caller owns the new object, which is why UnplannedExcavation holds it in a unique_ptr.
Overdig *DesignStandard::CreateOverdig() const { return new NoOverdig; }
FosMethod *DesignStandard::CreateFosMethod() const { return new GrossPrMethod; }

DesignStandard::Sheet *DesignStandard::CreateUI(TWindow *parent, std::list<const DesignStandard *> &standards) {
  return sheetMaker ? sheetMaker(*this, parent, standards) : nullptr;
}

// There are no registry values at this level. Kestmoor, which has one, calls these three before
// handling its own.
void DesignStandard::LoadDefaults(const TRegKey &) {}
void DesignStandard::SaveDefaults(const TRegKey &) const {}
void DesignStandard::SaveFactoryDefaults(const TRegKey &) const {}

// ---- design values

double DesignStandard::DesignExternalAction(double x, Action::Duration d, Action::Effect e) const {
  return x * FactorOnExternalAction(d, e).Value();
}

double DesignStandard::DesignGroundAction(double x, Action::Duration d, Action::Effect e) const {
  return x * FactorOnGroundAction(d, e).Value();
}

// The factor divides tan(phi), not phi itself. With phi = 30 degrees and a factor of 1.25 the
// result is 0.577 / 1.25 = 0.462.
Ratio_t DesignStandard::DesignCoeffOfShearingResistance(const Angle &phi) const {
  return Ratio_t(phi.tan() / FactorOnCoeffOfShearingResistance(phi).Value());
}

// Goes back from the factored tangent to an angle, so 0.462 gives about 24.8 degrees, where
// dividing the angle itself would give 24.
Angle DesignStandard::DesignAngleOfShearingResistance(const Angle &phi) const {
  return Angle::FromRadians(std::atan(DesignCoeffOfShearingResistance(phi).Value()));
}

Pressure_t DesignStandard::DesignDrainedCohesion(const Pressure_t &c, const Angle &phi) const {
  return Pressure_t(c.Value() / FactorOnDrainedCohesion(phi).Value());
}

Pressure_t DesignStandard::DesignUndrainedStrength(const Pressure_t &cu) const {
  return Pressure_t(cu.Value() / FactorOnUndrainedStrength().Value());
}

// The soil angle is factored first and the interface rule is applied to the result. The order
// matters where the rule is a cap, as in CP2. The three functions below keep the same order.
Angle DesignStandard::DesignAngleOfFriction(const Angle &phi, const Material &m, const FailureState &s) const {
  std::unique_ptr<SoilStructureInterface> i(CreateInterface());
  return i->AngleOfFriction(DesignAngleOfShearingResistance(phi), m, s);
}

Ratio_t DesignStandard::DesignCoeffOfFriction(const Angle &phi, const Material &m, const FailureState &s) const {
  std::unique_ptr<SoilStructureInterface> i(CreateInterface());
  return i->CoeffOfFriction(DesignAngleOfShearingResistance(phi), m, s);
}

Pressure_t DesignStandard::DesignDrainedAdhesion(const Pressure_t &c, const Angle &phi, const Material &m,
                                                 const FailureState &s) const {
  std::unique_ptr<SoilStructureInterface> i(CreateInterface());
  return i->DrainedAdhesion(DesignDrainedCohesion(c, phi), m, s);
}

Pressure_t DesignStandard::DesignUndrainedAdhesion(const Pressure_t &cu, const Material &m,
                                                   const FailureState &s) const {
  std::unique_ptr<SoilStructureInterface> i(CreateInterface());
  return i->UndrainedAdhesion(DesignUndrainedStrength(cu), m, s);
}

Moment_t DesignStandard::DesignBendingMoment(const Moment_t &M) const {
  return Moment_t(M.Value() * FactorOnBendingMoment().Value());
}

Force_t DesignStandard::DesignShearForce(const Force_t &V) const {
  return Force_t(V.Value() * FactorOnShearForce().Value());
}

Force_t DesignStandard::DesignSinglePropForce(const Force_t &F, bool shortTerm) const {
  return Force_t(F.Value() * FactorOnSinglePropForce(shortTerm).Value());
}

Force_t DesignStandard::DesignDoublePropForce(const Force_t &F, unsigned prop, bool shortTerm) const {
  return Force_t(F.Value() * FactorOnDoublePropForce(prop, shortTerm).Value());
}

Force_t DesignStandard::DesignMultiPropForce(const Force_t &F, bool shortTerm) const {
  return Force_t(F.Value() * FactorOnMultiPropForce(shortTerm).Value());
}

Length_t DesignStandard::UnplannedExcavation(const Length_t &h) const {
  std::unique_ptr<Overdig> o(CreateOverdig());
  return (*o)(h);
}

DesignStandard::NettPressures::NettPressures(const DesignStandard &standard) : method_(standard.CreateFosMethod()) {}

// The factor is chosen once, at construction. The angle phi counts only in the drained case; the
// undrained factor takes no argument.
DesignStandard::NettPressures::NettPressures(const DesignStandard &standard, bool drained, const Angle &phi)
    : method_(standard.CreateFosMethod()),
      F_(drained ? standard.FactorOnDrainedResistance(phi) : standard.FactorOnUndrainedResistance()) {}

PressurePair DesignStandard::NettDesignEarthPr(bool drained, const Pressure_t &pa, const Pressure_t &pp,
                                               const Angle &phi, const Pressure_t &u) const {
  return NettPressures(*this, drained, phi).Earth(pa, pp, u);
}

PressurePair DesignStandard::NettDesignWaterPr(const Pressure_t &ua, const Pressure_t &up) const {
  return NettPressures(*this).Water(ua, up);
}

Length_t DesignStandard::MaxTensionCrackDepth(const Length_t &h) const {
  std::unique_ptr<CrackExtent> c(CreateCrackExtent());
  return c->MaxTensionCrackDepth(h);
}

// The gradient is asked for at depth z and then multiplied by that same depth, so the result is
// zero at z = 0. A gradient of 5 kPa per metre at 4 m gives 20 kPa.
Pressure_t DesignStandard::MinActivePr(const Length_t &z) const {
  return Pressure_t(MinActivePrGradient(z).Value() * z.Value());
}

// ---- editing and registry defaults

int DesignStandard::Edit(TWindow *parent, std::list<const DesignStandard *> &standards) {
  // The sheet works on a clone, so a cancelled edit leaves this object as it was. The clone is
  // declared before the sheet and so outlives it, even when Execute throws.
  std::unique_ptr<DesignStandard> clone(Clone());
  std::unique_ptr<Sheet> sheet(clone->CreateUI(parent, standards));
  // With no sheet to show, the caller sees the same result as when the user cancels.
  if (!sheet) return EngineeringObject::SheetCancel;
  const int result = sheet->Execute();
  // The sheet is destroyed before the clone is read, so nothing it does on closing can come after
  // the copy.
  sheet.reset();
  if (result == EngineeringObject::SheetOK) CopyValuesFrom(*clone);
  return result;
}

// Adds Name() to the base path and passes the open key to the other overload. SaveDefaults builds
// the same path, so the two must change together.
void DesignStandard::LoadDefaults(const std::string &base) {
  TRegKey key(TRegRoot::LocalMachine, base + "\\" + Name(), KEY_READ, TRegKey::CreateOK);
  LoadDefaults(key);
}

void DesignStandard::SaveDefaults(const std::string &base, bool factory) const {
  TRegKey key(TRegRoot::LocalMachine, base + "\\" + Name(), KEY_ALL_ACCESS, TRegKey::CreateOK);
  // Checked before anything is written, so a refused save leaves the stored values alone. The
  // exception text names the key and the registry settings file.
  if (!key.IsWritable()) {
    std::string text = QVNDLL::Instance()->LoadString(4901);
    Exception::ReplacePlaceholder(text, "%WHERE", key.GetName());
    Exception::ReplacePlaceholder(text, "%VALUE", RegistrySettingsFile());
    throw Exception(text);
  }
  if (factory)
    SaveFactoryDefaults(key);
  else
    SaveDefaults(key);
}

// ---- records

ipstream &DesignStandard::readPtr(ipstream &is, DesignStandard *&s) {
  // Cleared first, so that a failed read leaves the caller with null and not an old pointer. The
  // object it pointed to before is not deleted.
  s = nullptr;
  s = ReadTypedPointer<DesignStandard>(is, "DesignStandard");
  return is;
}

opstream &DesignStandard::writePtr(opstream &os, const DesignStandard *s) {
  os.writeObjectPointer(s);
  return os;
}

// Fills an object the caller already has, whereas readPtr hands back a pointer taken from the
// stream.
ipstream &DesignStandard::readRef(ipstream &is, DesignStandard &s) {
  TStreamableBase *p = &s;
  is.readObject(p);
  return is;
}

opstream &DesignStandard::writeRef(opstream &os, const DesignStandard &s) {
  os.writeObject(&s);
  return os;
}

// The skips must match the old layouts exactly, or whatever follows in the stream is read from the
// wrong place. Versions 2 and 4 drop three words, version 3 three words and two pointers, version
// 5 two words and eight bytes. From version 6 on there is nothing to read.
void *DesignStandard::Streamer::Read(ipstream &is, uint32 version) const {
  if (!object_) is.Fail("record of another class read as a design standard");
  // Old records carry values that no longer mean anything; they are read
  // and dropped.
  if (version >= 2 && version <= 4) is.readWord32();
  if (version < 6) {
    is.readWord32();
    is.readWord32();
  }
  if (version == 3) {
    SkipPointer(is);  // the coefficient method
    SkipPointer(is);  // the tension-crack rule
  }
  if (version == 5) {
    char skipped[8];
    is.readBytes(skipped, sizeof skipped);
  }
  if (version < 6) DesignStandard::ShowUpgradeNotice();
  return object_;
}

// Writes nothing, in step with Read, which takes nothing from version 6 on. A field added here
// needs a matching read under a new version.
void DesignStandard::Streamer::Write(opstream &) const {}
