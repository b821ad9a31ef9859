/*
 * Keeps the values that props and anchors have in common, and checks, stores, prints and streams
 * them. The setters test new values with the virtual IsValid... rules, so a derived class can
 * tighten them, while the constructor and the stream reader apply this class's own rules. Registry
 * defaults are loaded through the same setters. Values are held in SI base units and converted
 * only for printing.
 */
#include "support.h"

#include <cmath>
#include <ostream>

#include "exceptions.h"
#include "quantityuihelper.h"
#include "qvndll.h"
#include "regvalue.h"
#include "supportdll.h"

// The default compressibility lies well above the threshold, so a support with default values is
// flexible and Stiffness() answers 1e8 N/m for it.
Support::Flexibility Support::rigidity_threshold(1e-12);
Support::Flexibility Support::def_compressibility(1e-8);
Support::Length Support::def_depth(1.0);
Support::Length Support::def_horz_spacing(1.0);

namespace {

std::string CoreString(unsigned id) { return QVNDLL::Instance()->LoadString(id); }

// False for NaN and both infinities. The validity rules need it because an infinite spacing, for
// instance, would pass a plain "above zero" test.
bool Finite(double v) { return std::isfinite(v); }

}  // namespace

// The values are stored first and checked afterwards; when the check throws, no object comes into
// being.
Support::Support(const std::string &name, const Length &depth, const Length &spacing,
                 const Flexibility &compressibility, const Force &preStress, bool temporary)
    : EngineeringObject(name),
      depth_(depth),
      spacing_(spacing),
      compressibility_(compressibility),
      preStress_(preStress),
      temporary_(temporary) {
  // In the constructor the virtual rules are this class's own; a derived
  // class checks its own after its part is built.
  if (!Support::IsValid()) throw InvalidObject("C'tor", "Support");
}

// Sets none of the support's values itself; Streamer::Read fills them in.
Support::Support(StreamableInit i) : EngineeringObject(i) {}

Support::Support(const Support &other) : EngineeringObject(other) { Init(other); }

Support &Support::operator=(const Support &other) {
  if (this != &other) {
    EngineeringObject::operator=(other);
    Init(other);
  }
  return *this;
}

Support::~Support() = default;

// Shared by the copy constructor and the assignment, so a new field must be added here to be
// copied by either. The base part is copied by the callers.
void Support::Init(const Support &other) {
  depth_ = other.depth_;
  spacing_ = other.spacing_;
  compressibility_ = other.compressibility_;
  preStress_ = other.preStress_;
  temporary_ = other.temporary_;
}

// The comparison is strict: a compressibility of exactly 1e-12 m/N still counts as flexible and
// has a stiffness of 1e12 N/m.
bool Support::IsRigid() const { return compressibility_ < rigidity_threshold; }

// Callers that may meet a rigid support should test for it first, as the Stiffness page does. The
// exception text carries the support's name in place of %NAME.
Support::ForcePerLength Support::Stiffness() const {
  if (IsRigid()) {
    std::string text = SupportString(SupportStrings::RigidStiffness);
    Exception::ReplacePlaceholder(text, "%NAME", Name());
    throw Exception(text);
  }
  return 1 / compressibility_;
}

// Tests depth before spacing, so when both are wrong the exception names the depth. It changes
// nothing.
void Support::CheckProperties(const Length &depth, const Length &spacing) const {
  if (!IsValidDepth(depth)) throw InvalidInput("Support::Depth", depth.Value());
  if (!IsValidHorzSpacing(spacing)) throw InvalidInput("Support::HorzSpacing", spacing.Value());
}

void Support::CheckStructuralProperties(const Flexibility &compressibility, const Force &preStress) const {
  if (!IsValidCompressibility(compressibility)) throw InvalidInput("Support::Compressibility", compressibility.Value());
  if (!IsValidPreStress(preStress)) throw InvalidInput("Support::PreStress", preStress.Value());
}

void Support::SetProperties(const Length &depth, const Length &spacing, bool temporary) {
  CheckProperties(depth, spacing);
  depth_ = depth;
  spacing_ = spacing;
  temporary_ = temporary;
}

void Support::SetStructuralProperties(const Flexibility &compressibility, const Force &preStress) {
  CheckStructuralProperties(compressibility, preStress);
  compressibility_ = compressibility;
  preStress_ = preStress;
}

// Appends without sorting or looking for duplicates: two supports at 3 m give two entries.
void Support::AddCalculationNodes(std::list<Length> &depths) const { depths.push_back(depth_); }

// Calls the virtual rules, so for a finished object a derived class's stricter limits count here
// too.
bool Support::IsValid() const {
  return EngineeringObject::IsValid() && IsValidDepth(depth_) && IsValidHorzSpacing(spacing_) &&
         IsValidPreStress(preStress_) && IsValidCompressibility(compressibility_);
}

void Support::LoadDefaults(const TRegKey &key) {
  EngineeringObject::LoadDefaults(key);
  // All five values are read before the first setter runs, so an exception while reading leaves
  // this class's fields as they were.
  const Length depth = RegQuantity<Length>(key, "Depth", def_depth);
  const Length spacing = RegQuantity<Length>(key, "HorzSpacing", def_horz_spacing);
  const Flexibility compressibility = RegQuantity<Flexibility>(key, "Compressibility", def_compressibility);
  const Force preStress = RegQuantity<Force>(key, "PreStress", Force(0));
  const bool temporary = RegValue<bool>(key, "Temporary", true);
  SetProperties(depth, spacing, temporary);
  // The two setters store separately. If this one refuses its values, the depth, spacing and flag
  // have already been replaced.
  SetStructuralProperties(compressibility, preStress);
}

// The value names and fallback defaults must match those in LoadDefaults, or a saved value would
// not be found again.
void Support::SaveDefaults(const TRegKey &key) const {
  EngineeringObject::SaveDefaults(key);
  RegQuantity<Length>(key, "Depth", def_depth).Set(depth_);
  RegQuantity<Length>(key, "HorzSpacing", def_horz_spacing).Set(spacing_);
  RegQuantity<Flexibility>(key, "Compressibility", def_compressibility).Set(compressibility_);
  RegQuantity<Force>(key, "PreStress", Force(0)).Set(preStress_);
  RegValue<bool>(key, "Temporary", true).Set(temporary_);
}

// Writes the class data, not this object's values: pre-stress 0 and temporary, with depth, spacing
// and compressibility from the static defaults.
void Support::SaveFactoryDefaults(const TRegKey &key) const {
  EngineeringObject::SaveFactoryDefaults(key);
  RegQuantity<Length>(key, "Depth", def_depth).Set(def_depth);
  RegQuantity<Length>(key, "HorzSpacing", def_horz_spacing).Set(def_horz_spacing);
  RegQuantity<Flexibility>(key, "Compressibility", def_compressibility).Set(def_compressibility);
  RegQuantity<Force>(key, "PreStress", Force(0)).Set(Force(0));
  RegValue<bool>(key, "Temporary", true).Set(true);
}

Angle Support::Inclination() const { return Angle(0.0); }

bool Support::IsValidDepth(const Length &depth) const { return Finite(depth.Value()); }

bool Support::IsValidHorzSpacing(const Length &spacing) const {
  return Finite(spacing.Value()) && spacing.Value() > 0;
}

bool Support::IsValidPreStress(const Force &preStress) const { return Finite(preStress.Value()); }

bool Support::IsValidCompressibility(const Flexibility &compressibility) const {
  return Finite(compressibility.Value()) && compressibility.Value() >= 0;
}

// The halving is an integer division, so a size of 7 gives 3 drawing units, or 0.03 m at 100 units
// per metre. A size of 1 gives a tolerance of 0.
Support::Length Support::HitTolerance(std::int32_t symbolSize) { return Length((symbolSize / 2) / 100.0); }

// The module must hold the labels under the ids used here and in the two helpers below, so props
// and anchors need the same numbering.
void Support::PrintSupportLines(std::ostream &os, const OutputParams &params, const TModule &module,
                                const Angle *inclination) const {
  const Length lengthUnit = QuantityUIHelper<Length>(params.si).OutputUnits();
  const Force forceUnit = QuantityUIHelper<Force>(params.si).OutputUnits();
  const Flexibility flexibilityUnit = QuantityUIHelper<Flexibility>(params.si).OutputUnits();
  os << CoreString(101) << " = " << depth_.ConvertTo(lengthUnit) << '\n';
  // Depth counts downwards from the datum: with a datum of 5 m, a depth of 2 m gives level 3 m and
  // a depth of -1 m gives 6 m. The subtraction is done before the unit conversion.
  os << CoreString(110) << " = " << (params.datum - depth_).ConvertTo(lengthUnit) << "OD\n";
  os << module.LoadString(146) << " = " << spacing_.ConvertTo(lengthUnit) << '\n';
  // A null pointer leaves the inclination line out.
  if (inclination) PrintInclinationLine(os, module, *inclination);
  os << module.LoadString(147) << " = " << preStress_.ConvertTo(forceUnit) << '\n';
  os << module.LoadString(148) << " = " << compressibility_.ConvertTo(flexibilityUnit) << '\n';
  // PrintTemporary writes no end of line, so it is added here.
  PrintTemporary(os, module);
  os << '\n';
}

void Support::PrintInclinationLine(std::ostream &os, const TModule &module, const Angle &inclination) {
  os << module.LoadString(151) << " = " << inclination.Degrees() << "\u00B0\n";
}

void Support::PrintTemporary(std::ostream &os, const TModule &module) const {
  os << module.LoadString(temporary_ ? 149 : 132);
}

// Reading needs its own function because the caller's pointer is a Support * that must be set;
// writePtr can simply pass its object on as an EngineeringObject.
ipstream &Support::readPtr(ipstream &is, Support *&obj) {
  obj = ReadTypedPointer<Support>(is, "Support");
  return is;
}

// Reads in exactly the order of Write, straight into the fields and past the setters, which is why
// the values are checked at the end. The rules are called with the Support:: qualifier so that no
// override runs on an object still being read.
void *Support::Streamer::Read(ipstream &is, uint32 version) const {
  ReadBaseObject<EngineeringObject>(support_, is);
  Length::readRef(is, support_->depth_);
  Length::readRef(is, support_->spacing_);
  Flexibility::readRef(is, support_->compressibility_);
  Force::readRef(is, support_->preStress_);
  // The word is checked before it becomes a bool, since a damaged value such as 2 would otherwise
  // pass unnoticed as permanent.
  const uint32 flag = is.readWord32();
  if (flag > 1) is.Fail("support: temporary flag " + std::to_string(flag) + " is neither 0 nor 1");
  support_->temporary_ = flag == 1;
  // A stored support always passed these rules; anything else is damage,
  // and a non-finite value would become a calculation node.
  if (!Finite(support_->depth_.Value()) || !support_->Support::IsValidHorzSpacing(support_->spacing_) ||
      !support_->Support::IsValidCompressibility(support_->compressibility_) ||
      !Finite(support_->preStress_.Value()))
    is.Fail("support: a depth, spacing, compressibility or pre-stress out of range");
  return support_;
}

// The order and widths are the stored format. A change here needs the same change in Read and a
// new ClassVersion, or existing records would be misread.
void Support::Streamer::Write(opstream &os) const {
  WriteBaseObject<EngineeringObject>(support_, os);
  Length::writeRef(os, support_->depth_);
  Length::writeRef(os, support_->spacing_);
  Flexibility::writeRef(os, support_->compressibility_);
  Force::writeRef(os, support_->preStress_);
  os.writeWord32(support_->temporary_ ? 1u : 0u);
}
