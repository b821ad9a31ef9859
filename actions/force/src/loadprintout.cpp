/*
 * Builds a table of loads with eight columns. The constructor picks the output units once and lays
 * out the titles; AddObject then converts each load to those same units and appends its cells in
 * the order of the columns. Both parts address cells by position, so a change to the columns must
 * be made in both.
 */
#include "loadprintout.h"

#include <memory>
#include <sstream>
#include <typeinfo>

#include "printformats.h"
#include "quantityuihelper.h"
#include "qvndll.h"
#include "loaddll.h"

namespace {

std::string CoreString(unsigned id) { return QVNDLL::Instance()->LoadString(id); }

constexpr Border Sides = BorderLeft | BorderRight;

}  // namespace

LoadPrintout::LoadPrintout(const OutputParams &params)
    : EngineeringObjectPrintout(ForceString(LoadStrings::FamilyName) + "s", params, false, false),
      lengthUnits(QuantityUIHelper<Load::Length>(params.si).OutputUnits()),
      forcePerLengthUnits(QuantityUIHelper<Load::LineForce>(params.si).OutputUnits()),
      momentPerLengthUnits(MomentOfForcePerLengthUIHelper(params.si).OutputUnits()) {
  // Positions count from 0: name, type, depth, magnitude, unit, duration, effect, further
  // properties.
  AddTitledColumn(CoreString(128) + "\n", 30, true, AlignLeft | AlignTop, Sides);
  AddTitledColumn(CoreString(129), 20, true, AlignCentre | AlignTop, Sides);
  AddTitledColumn(CoreString(101) + "\n(" + lengthUnits.Units() + ")", 15, true, AlignRight | AlignTop, Sides);
  // The number is right-aligned without a right border and the unit left-aligned without a left
  // one, so the two columns read as one.
  AddTitledColumn(ForceString(LoadStrings::Magnitude), 10, true, AlignRight | AlignTop, BorderLeft);
  AddTitledColumn("", 10, true, AlignLeft | AlignTop, BorderRight);
  AddTitledColumn(ForceString(LoadStrings::Duration), 20, false, AlignCentre | AlignBottom, Sides);
  AddTitledColumn(CoreString(135), 20, false, AlignCentre | AlignTop, Sides);
  AddTitledColumn(CoreString(108), 80, false, AlignLeft | AlignTop, Sides);
  Row *titles = ColumnTitleRow();
  // The title "Magnitude" spans its own cell and the untitled one for the unit.
  titles->GetCell(3)->SetNextInSpan(titles->GetCell(4));
  for (int i : {1, 5, 6}) titles->GetCell(i)->SetSizeToFit(true);
}

LoadPrintout::~LoadPrintout() = default;

void LoadPrintout::AddObject(const EngineeringObject *object) {
  // Only the cast of a reference throws by itself, and null must not be dereferenced to get one.
  if (!object) throw std::bad_cast();
  const Load &load = dynamic_cast<const Load &>(*object);
  double magnitude = 0;
  std::string units;
  if (const auto *m = dynamic_cast<const Moment *>(&load)) {
    magnitude = m->Magnitude().As(momentPerLengthUnits);
    units = momentPerLengthUnits.Units();
  } else if (const auto *v = dynamic_cast<const VerticalForce *>(&load)) {
    magnitude = v->Magnitude().As(forcePerLengthUnits);
    units = forcePerLengthUnits.Units();
  } else {
    // A further kind of load would throw std::bad_cast here, before a row is made.
    magnitude = dynamic_cast<const Shear &>(load).Magnitude().As(forcePerLengthUnits);
    units = forcePerLengthUnits.Units();
  }
  std::ostringstream details;
  // Of the three kinds only the vertical force prints details, so the last cell stays empty for a
  // shear or a moment.
  load.PrintDetails(details, OutputParams(Datum(), IsSI()));

  auto row = std::make_unique<Row>(this);
  row->AddNextText(load.Name());
  row->AddNextText(load.Type());
  row->AddNextDouble(load.Depth().As(lengthUnits), 2, PrintFormat::FixedPoint);
  // For example, 0.034 kip/ft would come out as 0.0 with one decimal.
  if (IsSI())
    row->AddNextDouble(magnitude, 1, PrintFormat::FixedPoint);
  else
    row->AddNextDouble(magnitude, PrintFormat::SignificantDigits, PrintFormat::Significant);
  row->AddNextText(units);
  row->AddNextText(load.GetDurationText());
  row->AddNextText(load.GetEffectText());
  row->AddNextText(details.str());
  row->GetCell(5)->SetSizeToFit(true);
  row->GetCell(6)->SetSizeToFit(true);
  // The table takes over the row. Until here the unique_ptr owns it, so an exception on the way
  // frees it and leaves the table as it was.
  AddRow(row.release());
}
