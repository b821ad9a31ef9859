/*
 * Presents the water tables to the program as one family, with its pictures and standard
 * prototypes, and prints them as a table. The printout's constructor settles the output units and
 * lays out five columns. AddObject then fills one row for each water table in that same order, so
 * a column changed in one place has to be changed in the other.
 */
#include "waterfactory.h"

#include <ios>
#include <sstream>

#include "cell.h"
#include "qvndll.h"
#include "quantityuihelper.h"
#include "table.h"
#include "tidalwatertable.h"
#include "waterdll.h"

WaterTableFactory::WaterTableFactory() : Factory(WaterString(WaterStrings::PluralName)) {}

WaterTableFactory::~WaterTableFactory() = default;

TBitmap *WaterTableFactory::CreateBitmap() const { return WaterBitmap(WaterBitmaps::FamilyPicture); }

TBitmap *WaterTableFactory::CreateIconStrip() const { return WaterBitmap(WaterBitmaps::IconStrip); }

bool WaterTableFactory::Contains(const EngineeringObject *obj) const {
  // True for every kind derived from WaterTable, and false for a null pointer.
  return dynamic_cast<const WaterTable *>(obj) != nullptr;
}

// A new kind needs a line here to be among the standard prototypes, and a TStreamableClass
// registration to be read back from a file.
void WaterTableFactory::AddStandardPrototypes() {
  AddPrototype(new HydrostaticWaterTable(""));
  AddPrototype(new DryWaterTable(""));
  AddPrototype(new StandingWaterTable(""));
  AddPrototype(new ConstantWaterTable(""));
  AddPrototype(new HydrodynamicWaterTable(""));
  AddPrototype(new LinearSeepageWaterTable(""));
  AddPrototype(new InvertedWaterTable(""));
  AddPrototype(new TidalWaterTable(""));
}

namespace {

// Classic stream flags of the number cells: fixed, showpoint, dec.
constexpr long kFixedPoint = 0x1000 | 0x100 | 0x10;

std::string CoreString(unsigned id) { return QVNDLL::Instance()->LoadString(id); }

}  // namespace

// The second quantity has the dimensions kg m^-2 s^-2, which is N/m^3, a weight per volume.
WaterTablePrintout::WaterTablePrintout(const OutputParams &params)
    : EngineeringObjectPrintout(WaterString(WaterStrings::FamilyName) + "s", params, false, false),
      lengthUnit_(QuantityUIHelper<Quantity<0, 1, 0, double>>(params.si).OutputUnits()),
      gradientUnit_(QuantityUIHelper<Quantity<1, -2, -2, double>>(params.si).OutputUnits()) {
  const Border sides = BorderLeft | BorderRight;
  AddTitledColumn(CoreString(128) + "\n", 30, true, AlignLeft | AlignTop, sides);
  AddTitledColumn(CoreString(129), 20, true, AlignCentre | AlignTop, sides);
  AddTitledColumn(CoreString(101) + "\n(" + lengthUnit_.Units() + ")", 15, false, AlignRight | AlignTop, sides);
  AddTitledColumn(WaterString(WaterStrings::Gradient) + "\n(" + gradientUnit_.Units() + ")", 15, false,
                  AlignRight | AlignTop, sides);
  ColumnTitleRow()->GetCell(3)->SetSizeToFit(true);
  AddTitledColumn(CoreString(108), 70, false, AlignLeft | AlignTop, sides);
}

WaterTablePrintout::~WaterTablePrintout() = default;

void WaterTablePrintout::AddObject(const EngineeringObject *object) {
  // The reference cast throws std::bad_cast for an object that is no water table. The pointer it
  // yields has the derived type, so the other overload is called and not this one again.
  AddObject(&dynamic_cast<const WaterTable &>(*object));
}

void WaterTablePrintout::AddObject(const WaterTable *table) {
  auto row = std::make_unique<Row>(this);
  row->AddNextText(table->Name());
  row->AddNextText(table->Type());
  row->AddNextDouble(table->Depth().As(lengthUnit_), 2, kFixedPoint);
  row->AddNextDouble(table->PressureGradient().As(gradientUnit_), 2, kFixedPoint);
  std::ostringstream details;
  table->PrintDetails(details, OutputParams(length, si));
  row->AddNextText(details.str());
  // Kept because release() empties the owning pointer before the cell is needed.
  Row *added = row.get();
  AddRow(row.release());
  added->GetCell(1)->SetSizeToFit(true);
}
