/*
 * Prints layers as two tables with one row per layer: the first holds the general properties, the
 * second the limiting coefficients. Each constructor lays down the columns and AddObject then
 * fills a row's cells from left to right, so the two must agree in order and number. The first
 * table also keeps the length unit picked from the output parameters, so that heading and figures
 * use the same one.
 */
#include "layerprintout.h"

#include <memory>

#include "epcoeffsdll.h"
#include "layerdll.h"
#include "limitingcoeffs.h"
#include "qvndll.h"
#include "quantityuihelper.h"
#include "soil.h"
#include "soildll.h"

namespace {
// Fixed notation, the decimal point always shown.
constexpr long FixedFlags = 4368;
constexpr Border CellBorder = BorderLeft | BorderRight;

std::string Core(unsigned id) { return QVNDLL::Instance()->LoadString(id); }

// Flooded has no case of its own: it shares the default with any value outside the enumeration.
std::string CrackText(int crack) {
  switch (crack) {
    case Layer::None: return LayerString(LayerStrings::CrackNone);
    case Layer::Dry: return LayerString(LayerStrings::CrackDry);
    case Layer::Wet: return LayerString(LayerStrings::CrackWet);
    default: return LayerString(LayerStrings::CrackFlooded);
  }
}
}  // namespace

LayerPrintout::LayerPrintout(const OutputParams &params)
    : EngineeringObjectPrintout(LayerString(LayerStrings::FamilyName) + "s", params, false, false),
      lengthUnit_(QuantityUIHelper<Layer::Length>(params.si).OutputUnits()) {
  AddTitledColumn(Core(128) + "\n", 30, true, AlignLeft | AlignTop, CellBorder);
  AddTitledColumn(Core(129), 20, true, AlignCentre | AlignTop, CellBorder);
  AddTitledColumn(LayerString(LayerStrings::ThicknessLabel) + "\n(" + lengthUnit_.Units() + ")", 15, true,
                  AlignRight | AlignTop, CellBorder);
  ColumnTitleRow()->GetCell(2)->SetSizeToFit(true);
  AddTitledColumn(SoilString(SoilStrings::FamilyName), 30, true, AlignCentre | AlignTop, CellBorder);
  AddTitledColumn(LayerString(LayerStrings::DipLabel) + "\n(\u00b0)", 10, true, AlignRight | AlignTop, CellBorder);
  AddTitledColumn(CoeffString(CoeffStrings::OCRLabel), 10, true, AlignRight | AlignTop, CellBorder);
  AddTitledColumn(LayerString(LayerStrings::TensionCrackLabel), 15, true, AlignCentre | AlignTop, CellBorder);
  AddTitledColumn("", 15, false, AlignLeft | AlignTop, CellBorder);
}

void LayerPrintout::AddObject(const EngineeringObject *object) {
  // The cast is to a reference, so an object that is not a layer throws std::bad_cast before a row
  // exists and the table stays as it was.
  const Layer &layer = dynamic_cast<const Layer &>(*object);
  auto row = std::make_unique<Row>(this);
  row->AddNextText(layer.Name());
  row->AddNextText(layer.Type());
  // Converted to the unit shown in the heading: 3.048 m prints as 10.00 when that unit is feet.
  row->AddNextDouble(layer.Thickness().As(lengthUnit_), 2, FixedFlags);
  row->AddNextText(layer.GetSoil() ? layer.GetSoil()->Name() : LayerString(LayerStrings::NotSet));
  row->AddNextDouble(layer.Dip().Degrees(), 1, FixedFlags);
  row->AddNextDouble(layer.OCR().Value(), 1, FixedFlags);
  row->AddNextText(CrackText(layer.TensionCrack()));
  row->AddNextText(LayerString(layer.IsRigid() ? LayerStrings::IsRigid : LayerStrings::NotRigid));
  // Until here the unique_ptr frees the row if filling a cell throws; release then hands it to the
  // table.
  AddRow(row.release());
}

LayerPrintoutExtra::LayerPrintoutExtra(const OutputParams &params)
    : EngineeringObjectPrintout(LayerString(LayerStrings::FamilyName) + "s : " +
                                    LayerString(LayerStrings::LimitingLabel),
                                params, false, false) {
  AddTitledColumn(Core(128), 30, true, AlignLeft | AlignTop, CellBorder);
  AddTitledColumn(LayerString(LayerStrings::LimitingLabel), 20, false, AlignLeft | AlignTop, CellBorder);
  for (unsigned id : {CoeffStrings::KaLabel, CoeffStrings::KacLabel, CoeffStrings::KpLabel, CoeffStrings::KpcLabel})
    AddTitledColumn(CoeffString(id), 15, true, AlignRight | AlignTop, CellBorder);
}

void LayerPrintoutExtra::AddObject(const EngineeringObject *object) {
  const Layer &layer = dynamic_cast<const Layer &>(*object);
  auto row = std::make_unique<Row>(this);
  row->AddNextText(layer.Name());
  // Null means that no method was chosen for the layer, which prints as "as specified".
  const LimitingCoeffs *method = layer.GetLimitingCoeffs();
  row->AddNextText(method ? method->Type() : LayerString(LayerStrings::AsSpecified));
  // A dynamic_cast of null gives null, so a layer without a method takes the else branch together
  // with the methods that are not custom.
  if (auto *custom = dynamic_cast<const CustomCoeffs *>(method)) {
    row->AddNextDouble(custom->Ka().Value(), 2, FixedFlags);
    row->AddNextDouble(custom->Kac().Value(), 2, FixedFlags);
    row->AddNextDouble(custom->Kp().Value(), 2, FixedFlags);
    row->AddNextDouble(custom->Kpc().Value(), 2, FixedFlags);
  } else {
    // Blank cells keep the row at six, in line with the four coefficient columns.
    for (int i = 0; i < 4; ++i) row->AddNextText("");
  }
  AddRow(row.release());
}
