/*
 * Supplies the stockyard with prototypes of the four ground kinds, and the report with a table
 * that has one row per surface. The factory starts out empty and needs a separate call to
 * AddStandardPrototypes. The table sets up its columns when constructed, and AddObject must fill
 * its cells in the same order.
 */
#include "groundfactory.h"

#include <memory>
#include <sstream>

#include "cell.h"
#include "grounddll.h"
#include "qvndll.h"
#include "table.h"

namespace {
std::string CoreString(unsigned id) { return QVNDLL::Instance()->LoadString(id); }
}  // namespace

GroundFactory::GroundFactory() : Factory(GroundString(GroundStrings::PluralName)) {}

GroundFactory::~GroundFactory() = default;

TBitmap *GroundFactory::CreateBitmap() const { return GroundBitmap(GroundBitmaps::FamilyPicture); }

TBitmap *GroundFactory::CreateIconStrip() const { return GroundBitmap(GroundBitmaps::IconStrip); }

bool GroundFactory::Contains(const EngineeringObject *obj) const {
  return dynamic_cast<const Ground *>(obj) != nullptr;
}

void GroundFactory::AddStandardPrototypes() {
  // Added in type order, the order of the icons in the strip.
  AddPrototype(new HorizontalGround(""));
  AddPrototype(new RisingGround("", SlopingGround::def_slope));
  AddPrototype(new FallingGround("", SlopingGround::def_slope));
  AddPrototype(new SteppedGround(""));
}

GroundPrintout::GroundPrintout(const OutputParams &params)
    : EngineeringObjectPrintout(GroundString(GroundStrings::FamilyName) + "s", params, false, false) {
  const Border sides = BorderLeft | BorderRight;
  AddTitledColumn(CoreString(128), 30, true, AlignLeft | AlignTop, sides);
  AddTitledColumn(CoreString(129), 20, true, AlignCentre | AlignTop, sides);
  AddTitledColumn(CoreString(108), 100, false, AlignLeft | AlignTop, sides);
}

GroundPrintout::~GroundPrintout() = default;

void GroundPrintout::AddObject(const EngineeringObject *object) {
  const Ground &ground = dynamic_cast<const Ground &>(*object);
  // The unique_ptr frees the row if building a text throws; release() hands it over only once it
  // is complete.
  auto row = std::make_unique<Row>(this);
  row->AddNextText(ground.Name());
  row->AddNextText(ground.Type());
  std::ostringstream details;
  ground.PrintDetails(details, OutputParams(length, si));
  row->AddNextText(details.str());
  AddRow(row.release());
}
