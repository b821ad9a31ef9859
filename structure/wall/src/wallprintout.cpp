/*
 * Turns walls and sheet-pile sections into rows of printed tables. Each constructor chooses the
 * output units from the SI flag and lays out the columns; AddObject then converts one object's
 * values to those units and appends the cells in the same order, so titles and cells must be
 * changed together. Rows are held by a unique_ptr and released to AddRow once they are filled, so
 * an exception while values are read adds no half-filled row.
 */
#include "wallprintout.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "interface.h"
#include "interfacedll.h"
#include "printformats.h"
#include "quantityuihelper.h"
#include "qvndll.h"
#include "sheetpilesection.h"
#include "stress.h"
#include "wall.h"
#include "walldll.h"

namespace {

constexpr Border Sides = BorderLeft | BorderRight;
constexpr Alignment Left = AlignTop | AlignLeft;
constexpr Alignment Centred = AlignTop | AlignCentre;
constexpr Alignment Right = AlignTop | AlignRight;

std::string Core(unsigned id) { return QVNDLL::Instance()->LoadString(id); }

// Gives the callers a valid reference or ends in std::bad_cast. The null test is needed because
// the pointer is dereferenced for the cast; an object of another class makes the reference form of
// dynamic_cast throw by itself.
const Wall &AsWall(const EngineeringObject *object) {
  if (!object) throw std::bad_cast();
  return dynamic_cast<const Wall &>(*object);
}

// The format depends on whether there are decimals: 12.5 with 2 decimals prints as "12.50", 2400
// with 0 decimals as "2400".
void AddNumber(Row &row, double value, int decimals) {
  row.AddNextDouble(value, decimals, decimals > 0 ? PrintFormat::FixedPoint : PrintFormat::Fixed);
}

}  // namespace

void AddPrintedNumber(Row &row, double value, int siDecimals, bool si) {
  if (si)
    AddNumber(row, value, siDecimals);
  else
    row.AddNextDouble(value, PrintFormat::SignificantDigits, PrintFormat::Significant);
}

// WallPrintout

WallPrintout::WallPrintout(const OutputParams &params)
    : EngineeringObjectPrintout(WallString(WallStrings::FamilyName) + "s", params),
      length_unit(QuantityUIHelper<Quantity<0, 1, 0>>(params.si).OutputUnits()),
      modulus_unit(ModulusUIHelper(params.si).OutputUnits()),
      density_unit(QuantityUIHelper<Density_t>(params.si).OutputUnits()) {
  // The line feed leaves an empty second line in the title, where the columns with a unit show it.
  // The number is the column's width and the flag after it marks the column as fixed.
  AddTitledColumn(Core(128) + "\n", 30, true, Left, Sides);
  AddTitledColumn(Core(129), 20, true, Centred, Sides);
  AddTitledColumn(WallString(WallStrings::DepthOfToeLabel) + "\n" + length_unit.Units(), 20, false, Right, Sides);
  AddTitledColumn(WallString(WallStrings::UpstandLabel) + "\n" + length_unit.Units(), 20, false, Right, Sides);
  AddTitledColumn(WallString(WallStrings::MaterialLabel), 20, false, Centred, Sides);
  AddTitledColumn(WallString(WallStrings::DensityLabel) + "\n" + density_unit.Units(), 20, false, Right, Sides);
  AddTitledColumn("E\n" + modulus_unit.Units(), 20, false, Right, Sides);
}

void WallPrintout::AddObject(const EngineeringObject *object) {
  // Comes before the row is made, so a null or foreign object throws and the table stays as it
  // was.
  const Wall &wall = AsWall(object);
  auto row = std::make_unique<Row>(this);
  row->AddNextText(wall.Name());
  row->AddNextText(wall.Type());
  AddPrintedNumber(*row, wall.Height().As(length_unit), 2, IsSI());
  AddPrintedNumber(*row, wall.Upstand().As(length_unit), 2, IsSI());
  // A wall without a material still gets a cell, though an empty one; without it the density and
  // modulus would move one column to the left.
  row->AddNextText(wall.GetMaterial() ? wall.GetMaterial()->Type() : std::string());
  AddPrintedNumber(*row, wall.Density().As(density_unit), 0, IsSI());
  AddPrintedNumber(*row, wall.YoungsModulus().As(modulus_unit), 1, IsSI());
  AddRow(row.release());
}

// WallPrintoutExtra

WallPrintoutExtra::WallPrintoutExtra(const OutputParams &params)
    : EngineeringObjectPrintout(
          WallString(WallStrings::FamilyName) + "s : " + WallString(WallStrings::InterfaceLabel), params),
      pressure_unit(QuantityUIHelper<Quantity<1, -1, -2>>(params.si).OutputUnits()) {
  AddTitledColumn(Core(128), 30, true, Left, Sides);
  AddTitledColumn(WallString(WallStrings::InterfaceLabel), 20, false, Left, Sides);
  AddTitledColumn(InterfaceString(InterfaceStrings::FrictionRatioColumn), 20, true, Right, Sides);
  AddTitledColumn(InterfaceString(InterfaceStrings::DrainedRatioColumn), 20, true, Right, Sides);
  AddTitledColumn(InterfaceString(InterfaceStrings::UndrainedRatioColumn), 20, true, Right, Sides);
  AddTitledColumn(InterfaceString(InterfaceStrings::AdhesionLimitColumn) + "\n" + pressure_unit.Units(), 20, true,
                  Right, Sides);
}

// Adds one row for a wall without a custom interface, and two for a wall with one: the active
// values first, the passive values below.
void WallPrintoutExtra::AddObject(const EngineeringObject *object) {
  const Wall &wall = AsWall(object);
  const SoilStructureInterface *i = wall.GetInterface();
  // A null interface gives a null result here too, so a wall with no interface and one with an
  // interface of another kind both take the short path; only the text in the second column tells
  // them apart.
  const auto *custom = dynamic_cast<const CustomSoilStructureInterface *>(i);
  auto first = std::make_unique<Row>(this);
  first->AddNextText(wall.Name());
  first->AddNextText(i ? i->Name() : WallString(WallStrings::AsSpecifiedText));
  if (!custom) {
    // Fills the three ratio columns and the adhesion limit, so that this row has six cells like
    // the others.
    for (int k = 0; k < 4; ++k) first->AddNextText(std::string());
    AddRow(first.release());
    return;
  }
  // Appends the four values of one failure state in column order. The ratios have no unit and keep
  // two decimals in both systems; only the adhesion limit is converted, so 50 kPa prints as "50.0"
  // or as "1.04" kip/ft^2.
  auto values = [&](Row &row, const FailureState &state) {
    AddNumber(row, custom->FrictionRatio(state).Value(), 2);
    AddNumber(row, custom->DrainedAdhesionRatio(state).Value(), 2);
    AddNumber(row, custom->UndrainedAdhesionRatio(state).Value(), 2);
    AddPrintedNumber(row, custom->AdhesionLimit(state).As(pressure_unit), 1, IsSI());
  };
  auto second = std::make_unique<Row>(this);
  // The name and interface stay blank in the second row, which marks it as a continuation and
  // keeps the passive values under the active ones.
  second->AddNextText(std::string());
  second->AddNextText(std::string());
  const std::unique_ptr<FailureState> active(new ActiveFailure), passive(new PassiveFailure);
  values(*first, *active);
  values(*second, *passive);
  // Both rows are complete before the first is added, so a getter that throws cannot leave the
  // wall with its active row alone.
  AddRow(first.release());
  AddRow(second.release());
}

// WallSectionPrintout

WallSectionPrintout::WallSectionPrintout(const OutputParams &params)
    : EngineeringObjectPrintout(WallString(WallStrings::FamilyName) + " sections", params),
      area_unit(AreaPerLengthUIHelper(params.si).OutputUnits()),
      modulus_unit(MomentOfAreaPerLengthUIHelper(params.si).OutputUnits()),
      inertia_unit(SecondMomentOfAreaPerLengthUIHelper(params.si).OutputUnits()) {
  AddTitledColumn(Core(128) + "\n", 30, true, Left, Sides);
  AddTitledColumn(WallString(WallStrings::SectionLabel), 40, true, Left, Sides);
  AddTitledColumn(WallString(WallStrings::AreaLabel) + "\n" + area_unit.Units(), 33, false, Right, Sides);
  AddTitledColumn(WallString(WallStrings::InertiaLabel) + "\n" + inertia_unit.Units(), 33, false, Right, Sides);
  AddTitledColumn(WallString(WallStrings::ModulusLabel) + "\n" + modulus_unit.Units(), 33, false, Right, Sides);
}

void WallSectionPrintout::AddObject(const EngineeringObject *object) {
  const Wall &wall = AsWall(object);
  // PrintSize writes to a stream, so its text is collected here to become a single cell, such as
  // "Width = 1 m".
  std::ostringstream size;
  wall.PrintSize(size, OutputParams(Datum(), IsSI()));
  // Every value first: a section the database cannot give adds no row.
  const double a = wall.Area().As(area_unit), i = wall.Inertia().As(inertia_unit),
               z = wall.SectionModulus().As(modulus_unit);
  auto row = std::make_unique<Row>(this);
  row->AddNextText(wall.Name());
  row->AddNextText(size.str());
  AddPrintedNumber(*row, a, 0, IsSI());
  AddPrintedNumber(*row, i, 0, IsSI());
  AddPrintedNumber(*row, z, 0, IsSI());
  AddRow(row.release());
}

// SheetPilePrintout

SheetPilePrintout::SheetPilePrintout(const OutputParams &params)
    : Table(WallString(WallStrings::SheetPileSectionLabel) + "s", false, false),
      small_length_unit(SmallLengthUIHelper(params.si).OutputUnits()),
      area_unit(AreaPerLengthUIHelper(params.si).OutputUnits()),
      mass_per_length_unit(QuantityUIHelper<Quantity<1, -1, 0>>(params.si).OutputUnits()),
      mass_per_area_unit(QuantityUIHelper<Quantity<1, -2, 0>>(params.si).OutputUnits()),
      modulus_unit(MomentOfAreaPerLengthUIHelper(params.si).OutputUnits()),
      inertia_unit(SecondMomentOfAreaPerLengthUIHelper(params.si).OutputUnits()),
      si_(params.si) {
  // Despite its name this holds the unit of the chosen system, "in" for imperial output.
  const std::string mm = small_length_unit.Units();
  AddTitledColumn(WallString(WallStrings::SectionLabel) + "\n", 20, false, Left, Sides);
  // These five columns follow the section name, and AddObject must append B, H, D, T and F in this
  // same order.
  for (unsigned id : {WallStrings::BLabel, WallStrings::HLabel, WallStrings::DLabel, WallStrings::TLabel,
                      WallStrings::FLabel})
    AddTitledColumn(WallString(id) + "\n" + mm, 20, false, Centred, Sides);
  AddTitledColumn("A\n" + area_unit.Units(), 20, false, Centred, Sides);
  AddTitledColumn("m/L\n" + mass_per_length_unit.Units(), 20, false, Centred, Sides);
  AddTitledColumn("m/A\n" + mass_per_area_unit.Units(), 20, false, Centred, Sides);
  AddTitledColumn("I\n" + inertia_unit.Units(), 20, false, Centred, Sides);
  AddTitledColumn("Z\n" + modulus_unit.Units(), 20, false, Centred, Sides);
}

// A null section is skipped without a row, unlike a null wall in the other tables, which throws.
void SheetPilePrintout::AddObject(const SheetPileSection *section) {
  if (!section) return;
  // Comes before the row is built, so a section that has not been looked up yet can be printed,
  // and a failed look-up adds nothing to the table.
  section->Refresh();
  auto row = std::make_unique<Row>(this);
  row->AddNextText(section->Name());
  AddPrintedNumber(*row, section->B().As(small_length_unit), 0, si_);
  AddPrintedNumber(*row, section->H().As(small_length_unit), 0, si_);
  // The two small dimensions D and T keep a decimal in SI, where whole millimetres would turn 9.9
  // into 10.
  AddPrintedNumber(*row, section->D().As(small_length_unit), 1, si_);
  AddPrintedNumber(*row, section->T().As(small_length_unit), 1, si_);
  AddPrintedNumber(*row, section->F().As(small_length_unit), 0, si_);
  AddPrintedNumber(*row, section->Area().As(area_unit), 0, si_);
  AddPrintedNumber(*row, section->MassPerLength().As(mass_per_length_unit), 1, si_);
  AddPrintedNumber(*row, section->MassPerArea().As(mass_per_area_unit), 1, si_);
  AddPrintedNumber(*row, section->Inertia().As(inertia_unit), 0, si_);
  AddPrintedNumber(*row, section->Modulus().As(modulus_unit), 0, si_);
  AddRow(row.release());
}
