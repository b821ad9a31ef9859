/*
 * Builds the report table of boreholes. The constructor fixes three columns and the length unit,
 * and each AddObject call fills one row in the same column order, converting the depth to the unit
 * named in the title.
 */
#include "boreholeprintout.h"

#include <memory>

#include "boreholedll.h"
#include "layer.h"
#include "printformats.h"
#include "qvndll.h"
#include "quantityuihelper.h"

namespace {
constexpr Border CellBorder = BorderLeft | BorderRight;
std::string Core(unsigned id) { return QVNDLL::Instance()->LoadString(id); }
}  // namespace

BoreholePrintout::BoreholePrintout(const OutputParams &params)
    : EngineeringObjectPrintout(BoreholeString(BoreholeStrings::FamilyName) + "s", params, false, false),
      lengthUnit_(QuantityUIHelper<Borehole::Length>(params.si).OutputUnits()) {
  AddTitledColumn(Core(128) + "\n", 30, true, AlignLeft | AlignTop, CellBorder);
  AddTitledColumn(Core(101) + "\n(" + lengthUnit_.Units() + ")", 20, true, AlignRight | AlignTop, CellBorder);
  AddTitledColumn(BoreholeString(BoreholeStrings::ContainsLayersTitle), 15, false, AlignLeft | AlignTop,
                  CellBorder);
}

void BoreholePrintout::AddObject(const EngineeringObject *object) {
  // The cast is to a reference, so another kind of object throws std::bad_cast before a row is
  // made.
  const Borehole &borehole = dynamic_cast<const Borehole &>(*object);
  auto row = std::make_unique<Row>(this);
  row->AddNextText(borehole.Name());
  row->AddNextDouble(borehole.DepthToBottom().As(lengthUnit_), 6, PrintFormat::Significant);
  std::string names;
  // The separator follows the last name too: layers a and b give "a; b; ", and no layers give an
  // empty cell.
  for (const Layer *layer : borehole.Layers()) names += layer->Name() + "; ";
  row->AddNextText(names);
  AddRow(row.release());
}
