/*
 * Prints stages as a table, one row for each. The constructor sets up three columns, and AddObject
 * fills them in the same order: name, term, and a text that names the wall and then the objects on
 * each side. The names of a side are gathered in one vector by visitors and joined with commas.
 */
#include "stageprintout.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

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
// Combining enumerators with | gives an integer, hence the cast back.
constexpr Border CellBorder = static_cast<Border>(BorderLeft | BorderRight);

// The names separated by ", ", nothing after the last.
std::string NameList(const std::vector<std::string> &names) {
  std::string text;
  // An empty list gives empty text, so a side without objects still prints its heading.
  for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
  return text;
}
}  // namespace

StagePrintout::StagePrintout(const OutputParams &params)
    : EngineeringObjectPrintout(BastraString(599) + "s", params, false, false) {
  AddTitledColumn(QVNDLL::Instance()->LoadString(128), 30, true, static_cast<Alignment>(AlignLeft | AlignTop),
                  CellBorder);
  AddTitledColumn(BastraString(172), 10, true, static_cast<Alignment>(AlignCentre | AlignTop), CellBorder);
  AddTitledColumn(BastraString(613), 33, false, static_cast<Alignment>(AlignLeft | AlignTop), CellBorder);
}

void StagePrintout::AddObject(const EngineeringObject *object) {
  // A reference cast throws std::bad_cast for an object that is not a stage.
  const Stage &stage = dynamic_cast<const Stage &>(*object);
  auto row = std::make_unique<Row>(this);
  row->AddNextText(stage.Name());
  row->AddNextText(BastraString(stage.IsShortTerm() ? 173 : 174));

  std::ostringstream text;
  if (const Wall *wall = stage.GetWall()) text << wall->Name();
  std::vector<std::string> names;
  if (const Ground *ground = stage.GetGround()) names.push_back(ground->Name());
  StagePrinter<Borehole> boreholes(names);
  StagePrinter<WaterTable> tables(names);
  StagePrinter<Surcharge> surcharges(names);
  StagePrinter<Anchor> anchors(names);
  StagePrinter<Load> loads(names);
  StagePrinter<Prop> props(names);
  stage.ForEach(0, boreholes);
  stage.ForEach(0, tables);
  stage.ForEach(0, surcharges);
  stage.ForEach(anchors);
  text << std::endl << "On retained side: " << NameList(names);
  // The printers are bound to this vector and used again for the second side, so it is emptied
  // rather than replaced.
  names.clear();
  if (const Excavation *excavation = stage.GetExcavation()) names.push_back(excavation->Name());
  stage.ForEach(1, boreholes);
  stage.ForEach(1, tables);
  stage.ForEach(1, surcharges);
  stage.ForEach(loads);
  stage.ForEach(props);
  text << std::endl << "On excavated side: " << NameList(names);
  row->AddNextText(text.str());
  // Until this point the unique_ptr frees the row if something throws.
  AddRow(row.release());
}
