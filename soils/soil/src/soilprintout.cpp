/*
 * Builds three printed tables of soils: a general one with class, state and details, one of
 * strength properties, and one of undrained strength for cohesive soils. Each constructor defines
 * the columns, and AddObject then adds one row per soil. Cells are filled by position, so the
 * order of the calls in AddObject must match the order of the columns. Units are chosen once from
 * the output parameters and used for both titles and numbers.
 */
#include "soilprintout.h"

#include <memory>
#include <sstream>

#include "qvndll.h"
#include "quantityuihelper.h"
#include "soildll.h"

namespace {
// Fixed notation with the decimals given, the decimal point always shown.
constexpr long FixedFlags = 4368;
constexpr Border CellBorder = BorderLeft | BorderRight;

// Looks up a text in the core library's module, whereas SoilString uses the soil library's; the
// same number can mean different texts in the two.
std::string Core(unsigned id) { return QVNDLL::Instance()->LoadString(id); }

// Q cannot be deduced from the argument, so callers name it, as in OutputUnit<Soil::Pressure>(si).
template <class Q>
Q OutputUnit(bool si) {
  return QuantityUIHelper<Q>(si).OutputUnits();
}
}  // namespace

SoilPrintout::SoilPrintout(const OutputParams &params)
    : EngineeringObjectPrintout(SoilString(SoilStrings::FamilyName) + "s", params, false, false) {
  AddTitledColumn(Core(128) + "\n", 30, true, AlignLeft | AlignTop, CellBorder);
  AddTitledColumn(Core(129), 20, true, AlignCentre | AlignTop, CellBorder);
  AddTitledColumn(SoilString(SoilStrings::ClassLabel), 33, false, AlignCentre | AlignTop, CellBorder);
  AddTitledColumn(SoilString(SoilStrings::StateLabel), 33, false, AlignCentre | AlignTop, CellBorder);
  AddTitledColumn(Core(108), 33, false, AlignLeft | AlignTop, CellBorder);
}

void SoilPrintout::AddObject(const EngineeringObject *object) {
  // The cast to a reference throws std::bad_cast if the object is not a Soil, before any row is
  // made.
  const Soil &soil = dynamic_cast<const Soil &>(*object);
  // The details are printed to a string first, with this table's datum and unit system, and become
  // the text of the last cell.
  std::ostringstream details;
  soil.PrintDetails(details, OutputParams(Datum(), IsSI()));
  auto row = std::make_unique<Row>(this);
  row->AddNextText(soil.Name());
  row->AddNextText(soil.Type());
  row->AddNextText(soil.ClassDescriptor());
  row->AddNextText(soil.StateDescriptor());
  row->AddNextText(details.str());
  // The unique_ptr frees the row if filling it throws; release hands it to the table once it is
  // complete.
  AddRow(row.release());
}

SoilStrengthPrintout::SoilStrengthPrintout(const OutputParams &params)
    : EngineeringObjectPrintout(SoilString(SoilStrings::FamilyName) + " properties", params, false, false),
      weightUnit_(OutputUnit<Soil::Weight_t>(params.si)),
      stressUnit_(OutputUnit<Soil::Pressure>(params.si)) {
  AddTitledColumn(Core(128) + "\n", 30, true, AlignLeft | AlignTop, CellBorder);
  AddTitledColumn(SoilString(SoilStrings::WetWeightLabel) + "\n" + weightUnit_.Units(), 20, false,
                  AlignRight | AlignTop, CellBorder);
  AddTitledColumn(SoilString(SoilStrings::DryWeightLabel) + "\n" + weightUnit_.Units(), 20, false,
                  AlignRight | AlignTop, CellBorder);
  AddTitledColumn(SoilString(SoilStrings::FailureStateLabel), 20, false, AlignCentre | AlignTop, CellBorder);
  AddTitledColumn(SoilString(SoilStrings::FrictionLabel) + "\n\u00b0", 20, false, AlignRight | AlignTop,
                  CellBorder);
  AddTitledColumn(SoilString(SoilStrings::CohesionLabel) + "\n" + stressUnit_.Units(), 20, false,
                  AlignRight | AlignTop, CellBorder);
  AddTitledColumn(SoilString(SoilStrings::PoissonsRatioLabel), 20, false, AlignRight | AlignTop, CellBorder);
}

void SoilStrengthPrintout::AddObject(const EngineeringObject *object) {
  const Soil &soil = dynamic_cast<const Soil &>(*object);
  auto row = std::make_unique<Row>(this);
  row->AddNextText(soil.Name());
  row->AddNextDouble(soil.WetWeight().As(weightUnit_), 1, FixedFlags);
  row->AddNextDouble(soil.DryWeight().As(weightUnit_), 1, FixedFlags);
  row->AddNextText(SoilString(soil.IsPeak() ? SoilStrings::PeakText : SoilStrings::CriticalText));
  // Applies to the failure state text just added, so it must stay directly after that call.
  row->GetCell(row->CellCount() - 1)->SetSizeToFit(true);
  row->AddNextDouble(soil.Friction().Degrees(), 1, FixedFlags);
  // The analysis takes no cohesion from a soil without it, whatever the
  // soil keeps for a later class or state.
  const double cohesion = soil.HasCohesion() ? soil.Cohesion().As(stressUnit_) : 0.0;
  row->AddNextDouble(cohesion, 1, FixedFlags);
  // Two decimals, since one would not tell 0.35 from its neighbours 0.3 and 0.4.
  row->AddNextDouble(soil.PoissonsRatio().Value(), 2, FixedFlags);
  AddRow(row.release());
}

SoilUndrainedStrengthPrintout::SoilUndrainedStrengthPrintout(const OutputParams &params)
    : EngineeringObjectPrintout(SoilString(SoilStrings::FamilyName) + " properties (undrained)", params, false,
                                false),
      lengthUnit_(OutputUnit<Soil::Length>(params.si)),
      stressUnit_(OutputUnit<Soil::Pressure>(params.si)),
      weightUnit_(OutputUnit<Soil::Weight_t>(params.si)) {
  AddTitledColumn(Core(128) + "\n", 30, true, AlignLeft | AlignTop, CellBorder);
  AddTitledColumn(SoilString(SoilStrings::StrengthLabel) + "\n" + stressUnit_.Units(), 15, false,
                  AlignRight | AlignTop, CellBorder);
  AddTitledColumn(SoilString(SoilStrings::StrengthIncreaseLabel) + "\n" + weightUnit_.Units(), 15, false,
                  AlignRight | AlignTop, CellBorder);
  AddTitledColumn(SoilString(SoilStrings::FromDepthLabel) + "\n" + lengthUnit_.Units(), 15, false,
                  AlignRight | AlignTop, CellBorder);
}

void SoilUndrainedStrengthPrintout::AddObject(const EngineeringObject *object) {
  // Accepts only a CohesiveSoil; another kind of soil makes the cast throw std::bad_cast, so the
  // caller has to select the objects.
  const CohesiveSoil &soil = dynamic_cast<const CohesiveSoil &>(*object);
  auto row = std::make_unique<Row>(this);
  row->AddNextText(soil.Name());
  row->AddNextDouble(soil.Strength().As(stressUnit_), 1, FixedFlags);
  // An increase of strength with depth is a stress per length, which has the dimension of a weight
  // per volume: 2 kN/m² per metre is 2 kN/m³. Hence the weight unit here and in the title.
  row->AddNextDouble(soil.StrengthIncrease().As(weightUnit_), 1, FixedFlags);
  row->AddNextDouble(soil.StrengthDatum().As(lengthUnit_), 2, FixedFlags);
  AddRow(row.release());
}
