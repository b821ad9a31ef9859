/*
 * Supplies the stockyard's excavation prototypes and turns each excavation into a row of the
 * report table. The factory recognises its objects by their common base class, so it covers all
 * kinds alike. The printout fixes its unit and six columns on construction, and AddObject must
 * then fill the cells in that same order.
 */
#include "excavfactory.h"

#include <memory>
#include <sstream>

#include "cell.h"
#include "excavdll.h"
#include "printformats.h"
#include "qvndll.h"
#include "quantityuihelper.h"
#include "table.h"

namespace {
std::string CoreString(unsigned id) { return QVNDLL::Instance()->LoadString(id); }
}  // namespace

ExcavationFactory::ExcavationFactory() : Factory(ExcavString(ExcavStrings::PluralName)) {}

ExcavationFactory::~ExcavationFactory() = default;

TBitmap *ExcavationFactory::CreateBitmap() const { return ExcavBitmap(ExcavBitmaps::FamilyPicture); }

TBitmap *ExcavationFactory::CreateIconStrip() const { return Excavation::CreateBitmapStrip(0); }

// A dynamic cast of a null pointer gives null, so null is simply not contained.
bool ExcavationFactory::Contains(const EngineeringObject *obj) const {
  return dynamic_cast<const Excavation *>(obj) != nullptr;
}

// The order must match the icon strip and the type order. The factory takes ownership of each
// prototype.
void ExcavationFactory::AddStandardPrototypes() {
  AddPrototype(new HorizontalExcavation("", Excavation::def_depth));
  AddPrototype(new RisingExcavation("", Excavation::def_depth, SlopingExcavation::def_slope));
  AddPrototype(new FallingExcavation("", Excavation::def_depth, SlopingExcavation::def_slope));
  AddPrototype(new Berm("", Excavation::def_depth, Berm::def_width, Berm::def_height, Berm::def_flat));
}

ExcavationPrintout::ExcavationPrintout(const OutputParams &params)
    : EngineeringObjectPrintout(ExcavString(ExcavStrings::FamilyName) + "s", params, false, false),
      lengthUnit_(QuantityUIHelper<Quantity<0, 1, 0, double>>(params.si).OutputUnits()) {
  const Border sides = BorderLeft | BorderRight;
  // Puts the unit on a second heading line, for example "(m)".
  const std::string unit = "\n(" + lengthUnit_.Units() + ")";
  AddTitledColumn(CoreString(128) + "\n", 30, true, AlignLeft | AlignTop, sides);
  AddTitledColumn(CoreString(129), 20, true, AlignCentre | AlignTop, sides);
  AddTitledColumn(CoreString(101) + unit, 15, true, AlignRight | AlignTop, sides);
  AddTitledColumn(ExcavString(ExcavStrings::PlanLength) + unit, 15, true, AlignRight | AlignTop, sides);
  AddTitledColumn(ExcavString(ExcavStrings::PlanBreadth) + unit, 15, true, AlignRight | AlignTop, sides);
  AddTitledColumn(CoreString(108), 100, false, AlignLeft | AlignTop, sides);
}

ExcavationPrintout::~ExcavationPrintout() = default;

void ExcavationPrintout::AddObject(const EngineeringObject *object) {
  // Casting to a reference makes a foreign object throw before a row exists.
  const Excavation &e = dynamic_cast<const Excavation &>(*object);
  // The row is held here until AddRow takes it, so an exception while filling it leaks nothing.
  auto row = std::make_unique<Row>(this);
  row->AddNextText(e.Name());
  row->AddNextText(e.Type());
  row->AddNextDouble(e.Depth().As(lengthUnit_), 2, PrintFormat::FixedPoint);
  // With only one dimension set, both cells show a dash.
  if (e.HasPlanLength() && e.HasPlanBreadth()) {
    row->AddNextDouble(e.PlanLength().As(lengthUnit_), 1, PrintFormat::FixedPoint);
    row->AddNextDouble(e.PlanBreadth().As(lengthUnit_), 1, PrintFormat::FixedPoint);
  } else {
    row->AddNextText("-");
    row->AddNextText("-");
  }
  std::ostringstream details;
  // The horizontal kind writes nothing here and gets an empty cell.
  e.PrintDetails(details, OutputParams(length, si));
  row->AddNextText(details.str());
  AddRow(row.release());
}
