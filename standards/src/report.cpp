// The report text of a design standard: a tree of messages, one line per
// rule or factor.
#include <iomanip>
#include <locale>
#include <memory>
#include <ostream>
#include <sstream>

#include "designstandard.h"
#include "limitingcoeffs.h"
#include "message.h"
#include "quantityuihelper.h"
#include "qvndll.h"
#include "standarddll.h"

namespace {

// The ids passed here belong to QVNDLL's strings, those passed to Text to StandardDLL's; the two
// are separate sets and must not be mixed.
std::string Core(unsigned id) { return QVNDLL::Instance()->LoadString(id); }
std::string Text(unsigned id) { return StandardString(id); }

// Numbers are written the same whatever the user's locale.
std::ostringstream Line() {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  return os;
}

// Two decimals, so 1.2 reads "1.20". AngleDependent compares these texts, so the rounding here
// also decides when two factors count as equal.
std::string Factor(const Ratio_t &f) {
  std::ostringstream os = Line();
  os << std::fixed << std::setprecision(2) << f.Value();
  return os.str();
}

template <class Q>
std::string WithUnit(const Q &q, const OutputParams &params) {
  // params.si selects the unit, and the quantity is printed as a multiple of it. A unit without a
  // name adds no trailing space. The number keeps the stream's default precision, unlike the fixed
  // two decimals of Factor.
  const Q unit = QuantityUIHelper<Q>(params.si).OutputUnits();
  std::ostringstream os = Line();
  os << q.As(unit);
  if (!unit.Units().empty()) os << ' ' << unit.Units();
  return os.str();
}

void AddLine(CompoundMsg &msg, const std::string &text) { msg.Add(new InformationMsg(text)); }

// A group with the information picture of the core library.
CompoundMsg *Group(unsigned id) {
  // The callers add the new group to a parent message and then fill it through the pointer they
  // still hold; nothing here deletes it.
  auto *g = new CompoundMsg(*StandardDLL::Instance(), id);
  g->SetBitmap(Message::InformationIcon, QVNDLL::Instance());
  return g;
}

CompoundMsg *CoreGroup(unsigned id) {
  // The title is loaded as text first, because its id belongs to QVNDLL and not to the module that
  // Group passes along.
  auto *g = new CompoundMsg(Core(id));
  g->SetBitmap(Message::InformationIcon, QVNDLL::Instance());
  return g;
}

// An angle-dependent factor: its value up to 20 degrees and, when the
// value above 30 degrees reads otherwise, that one too. The upper value is
// asked just above 30 degrees, where a factor stepping at 30 degrees (CIRIA
// Report 104's strength factor) already takes its upper-angle value.
template <class F>
std::string AngleDependent(F factor) {
  const std::string low = Factor(factor(DesignStandard::fos_threshold1));
  const Angle above = Angle::FromRadians(DesignStandard::fos_threshold2.Radians() * (1.0 + 1e-9));
  const std::string high = Factor(factor(above));
  // Compares the rounded texts, so 1.201 and 1.204 both read "1.20" and are printed once.
  if (low == high) return low;
  std::ostringstream os = Line();
  // Factors of 1.2 and 1.5 give "1.20 (phi <= 20°);1.50 (phi > 30°)". The 20 and 30 are written
  // out here, so they must be changed together with the two threshold constants.
  os << low << " (phi <= " << 20 << "°);" << high << " (phi > " << 30 << "°)";
  return os.str();
}

}  // namespace

void DesignStandard::Print(std::ostream &os, const OutputParams &params) const {
  CompoundMsg top(*StandardDLL::Instance(), StandardStrings::DesignStandardTitle);
  OutputGeneralSettings(top, params);
  OutputEquilibriumMethod(top, params);
  // The group is attached before it is filled, so the factor lines end up inside top, which is
  // printed only once the whole tree is built.
  auto *factors = new CompoundMsg(*StandardDLL::Instance(), StandardStrings::PartialFactors);
  top.Add(factors);
  OutputSafetyFactors(*factors, params);
  top.Print(os, true, 0);
}

void DesignStandard::OutputGeneralSettings(CompoundMsg &msg, const OutputParams &params) const {
  AddLine(msg, Core(129) + " = " + Type());
  CompoundMsg *coeffs = Group(StandardStrings::EarthPressureCoeffs);
  msg.Add(coeffs);
  {
    // The coefficients object is made just for this text and freed at the end of the block. Its
    // Print writes to a stream, so the text is caught in a string with the fixed locale and added
    // as one message.
    std::unique_ptr<LimitingCoeffs> c(CreateEarthPrCoeffs());
    std::ostringstream os = Line();
    c->Print(os, params);
    AddLine(*coeffs, os.str());
  }
  {
    std::unique_ptr<CrackExtent> c(CreateCrackExtent());
    std::ostringstream os = Line();
    c->Print(os, params);
    AddLine(msg, os.str());
  }
  AddLine(msg, Text(StandardStrings::CantileverToeIn) + " = " + std::to_string(CantileverToeIn()) + "%");
}

void DesignStandard::OutputEquilibriumMethod(CompoundMsg &msg, const OutputParams &) const {
  // The starting value keeps the line meaningful should GetEquilibriumType return something
  // outside the three cases.
  unsigned id = StandardStrings::EquilibriumMinimumSafe;
  switch (GetEquilibriumType()) {
    case MaximisedSafetyFactors: id = StandardStrings::EquilibriumMaximised; break;
    case AtFailure: id = StandardStrings::EquilibriumAtFailure; break;
    case MinimumSafeEmbedment: id = StandardStrings::EquilibriumMinimumSafe; break;
  }
  AddLine(msg, Text(id));
}

// Adds the five groups in report order. DesignStandardPrintout calls the five methods that fill
// them directly, so a line added inside one of those shows up in both outputs, while a line or
// group added here appears only where this method is called.
void DesignStandard::OutputSafetyFactors(CompoundMsg &msg, const OutputParams &params) const {
  CompoundMsg *g = Group(StandardStrings::FactorsOnActions);
  msg.Add(g);
  OutputLoadFactors(*g, params);
  g = Group(StandardStrings::FactorsOnMaterial);
  msg.Add(g);
  OutputMaterialFactors(*g, params);
  g = Group(StandardStrings::FactorsOnResistance);
  msg.Add(g);
  OutputResistanceFactors(*g, params);
  g = Group(StandardStrings::MarginsOnGeometry);
  msg.Add(g);
  OutputGeometricFactors(*g, params);
  g = Group(StandardStrings::FactorsOnStructure);
  msg.Add(g);
  OutputStructuralFactors(*g, params);
}

void DesignStandard::OutputLoadFactors(CompoundMsg &msg, const OutputParams &params) const {
  // Unfavourable comes first, and each effect gets its own group of three lines. The minimum
  // surcharge does not depend on the effect, so it goes directly under msg after the loop.
  for (Action::Effect e : {Action::Unfavourable, Action::Favourable}) {
    CompoundMsg *g = CoreGroup(e == Action::Unfavourable ? 137 : 136);
    msg.Add(g);
    AddLine(*g, Core(132) + " (G) = " + Factor(FactorOnExternalAction(Action::Permanent, e)));
    AddLine(*g, Core(133) + " (Q) = " + Factor(FactorOnExternalAction(Action::Variable, e)));
    AddLine(*g, Core(134) + " (A) = " + Factor(FactorOnExternalAction(Action::Accidental, e)));
  }
  AddLine(msg, Text(StandardStrings::MinSurcharge) + " = " + WithUnit(MinSurcharge(), params));
}

void DesignStandard::OutputMaterialFactors(CompoundMsg &msg, const OutputParams &) const {
  // The lambdas let AngleDependent ask the same factor at two angles. The undrained factor below
  // takes no angle and is printed as a single number.
  AddLine(msg, Text(StandardStrings::OnShearingResistance) + " = " +
                   AngleDependent([this](const Angle &a) { return FactorOnCoeffOfShearingResistance(a); }));
  AddLine(msg, Text(StandardStrings::OnEffectiveCohesion) + " = " +
                   AngleDependent([this](const Angle &a) { return FactorOnDrainedCohesion(a); }));
  AddLine(msg, Text(StandardStrings::OnUndrainedStrength) + " = " + Factor(FactorOnUndrainedStrength()));
}

void DesignStandard::OutputResistanceFactors(CompoundMsg &msg, const OutputParams &params) const {
  AddLine(msg, Text(StandardStrings::OnEffectivePressures) + " = " +
                   AngleDependent([this](const Angle &a) { return FactorOnDrainedResistance(a); }));
  AddLine(msg, Text(StandardStrings::OnTotalPressures) + " = " + Factor(FactorOnUndrainedResistance()));
  {
    // Created only to ask for its name, then freed.
    std::unique_ptr<FosMethod> m(CreateFosMethod());
    AddLine(msg, Text(StandardStrings::FosMethodVia) + m->Type());
  }
  // The gradient is asked for a length of zero, so the line shows the value for that length alone.
  AddLine(msg, Text(StandardStrings::MinActivePressure) + " = " +
                   WithUnit(MinActivePrGradient(Length_t(0.0)), params));
}

void DesignStandard::OutputGeometricFactors(CompoundMsg &msg, const OutputParams &params) const {
  {
    // The rule prints its own label and value, so no text is put in front of it here.
    std::unique_ptr<Overdig> o(CreateOverdig());
    std::ostringstream os = Line();
    o->Print(os, params);
    AddLine(msg, os.str());
  }
  AddLine(msg, Text(StandardStrings::SoftenedFormation) + " = " + WithUnit(SoftenedFormation(), params));
}

void DesignStandard::OutputStructuralFactors(CompoundMsg &msg, const OutputParams &) const {
  AddLine(msg, Text(StandardStrings::OnBendingMoments) + " = " + Factor(FactorOnBendingMoment()));
  AddLine(msg, Text(StandardStrings::OnShearForces) + " = " + Factor(FactorOnShearForce()));
  CompoundMsg *g = Group(StandardStrings::OnPropForces);
  msg.Add(g);
  // Each line pairs the single-prop factor with the multi-prop one: 2.0 and 1.85 read "2.00/1.85".
  // The argument true asks for the short-term value, false for the long-term one.
  AddLine(*g, "Short-term = " + Factor(FactorOnSinglePropForce(true)) + "/" + Factor(FactorOnMultiPropForce(true)));
  AddLine(*g, "Long-term = " + Factor(FactorOnSinglePropForce(false)) + "/" + Factor(FactorOnMultiPropForce(false)));
}
