#include "stageprintout.h"

#include <memory>
#include <ostream>

#include "anchor.h"
#include "bastramodule.h"
#include "borehole.h"
#include "excavation.h"
#include "ground.h"
#include "load.h"
#include "prop.h"
#include "qvndll.h"
#include "stage.h"
#include "surcharge.h"
#include "wall.h"
#include "watertable.h"

namespace {
constexpr Border CellBorder = static_cast<Border>(BorderLeft | BorderRight);
}  // namespace

std::ostream &ListSeparator(std::ostream &os) { return os << ", "; }

StagePrintout::StagePrintout(const OutputParams &params)
    : EngineeringObjectPrintout(BastraString(599) + "s", params, false, false) {
  AddTitledColumn(QVNDLL::Instance()->LoadString(128), 30, true, static_cast<Alignment>(AlignLeft | AlignTop),
                  CellBorder);
  AddTitledColumn(BastraString(172), 10, true, static_cast<Alignment>(AlignCentre | AlignTop), CellBorder);
  AddTitledColumn(BastraString(613), 33, false, static_cast<Alignment>(AlignLeft | AlignTop), CellBorder);
}

void StagePrintout::AddObject(const EngineeringObject *object) {
  const Stage &stage = dynamic_cast<const Stage &>(*object);
  auto row = std::make_unique<Row>(this);
  row->AddNextText(stage.Name());
  row->AddNextText(BastraString(stage.IsShortTerm() ? 173 : 174));

  std::ostringstream text;
  if (const Wall *wall = stage.GetWall()) text << wall->Name();
  text << std::endl << "On retained side: ";
  if (const Ground *ground = stage.GetGround()) text << ground->Name() << ListSeparator;
  StagePrinter<Borehole> boreholes(text);
  StagePrinter<WaterTable> tables(text);
  StagePrinter<Surcharge> surcharges(text);
  StagePrinter<Anchor> anchors(text);
  StagePrinter<Load> loads(text);
  StagePrinter<Prop> props(text);
  stage.ForEach(0, boreholes);
  stage.ForEach(0, tables);
  stage.ForEach(0, surcharges);
  stage.ForEach(anchors);
  text << std::endl << "On excavated side: ";
  if (const Excavation *excavation = stage.GetExcavation()) text << excavation->Name() << ListSeparator;
  stage.ForEach(1, boreholes);
  stage.ForEach(1, tables);
  stage.ForEach(1, surcharges);
  stage.ForEach(loads);
  stage.ForEach(props);
  row->AddNextText(text.str());
  AddRow(row.release());
}
