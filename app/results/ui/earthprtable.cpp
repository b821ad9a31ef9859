/*
 * Fills the catalogue of quantities for an earth-pressure table, chooses which of them are shown,
 * and writes their values row by row. SetupColumns has to run before a column command, because the
 * commands look their quantities up by id and show copies of them. Each command rebuilds the shown
 * columns from the depth column up, refreshes the page and records itself in current_, from which
 * the enablers set the check marks of the menu.
 */
#include "earthprtable.h"

#include "bastramodule.h"
#include "earthpressures.h"
#include "gdi.h"
#include "resulttablestrings.h"
#include "stage.h"

namespace R = ResultTableStrings;

EarthPrSS::EarthPrSS(Stage &stage, const std::string &caseTitle, ResultAccessorFn accessor, TWindow *parent,
                     const char *title, TModule *module)
    : BastraSpreadsheetPage(stage, parent, title, module), EarthPrPage(stage, caseTitle, accessor) {
  // The enabler of a command compares current_ with that command's handler, so both lines of a
  // pair have to name the same set.
  SetEnabler(CM_ALLCOLUMNS, &EarthPrSS::CeAllColumns);
  SetCommand(CM_ALLCOLUMNS, &EarthPrSS::CmAllColumns);
  SetEnabler(CM_COEFFICIENTS, &EarthPrSS::CeCoefficients);
  SetCommand(CM_COEFFICIENTS, &EarthPrSS::CmCoefficients);
  SetEnabler(CM_SOILSTRESSES, &EarthPrSS::CeSoilStresses);
  SetCommand(CM_SOILSTRESSES, &EarthPrSS::CmSoilStresses);
  SetEnabler(CM_SURCHARGEPRESSURES, &EarthPrSS::CeSurchargePressures);
  SetCommand(CM_SURCHARGEPRESSURES, &EarthPrSS::CmSurchargePressures);
  SetEnabler(CM_DESIGNPRESSURES, &EarthPrSS::CeDesignPressures);
  SetCommand(CM_DESIGNPRESSURES, &EarthPrSS::CmDesignPressures);
  SetEnabler(CM_CUSTOMCOLUMNS, &EarthPrSS::CeCustomColumns);
  SetCommand(CM_CUSTOMCOLUMNS, &EarthPrSS::CmCustomColumns);
}

std::string EarthPrSS::GetPageTitle() const { return BastraString(R::EarthPressuresTitle) + " " + GetCaseTitle(); }

TBitmap *EarthPrSS::CreatePicture() const {
  return new TBitmap(TBitmap::FromResource(*BastraModule::Instance(), "bitmaps/" + std::to_string(Picture) + ".png"));
}

void EarthPrSS::SetupColumns() {
  // Emptying the catalogue first keeps a second call from listing the quantities twice.
  ClearAvailableColumns();
  struct Column {
    unsigned id;
    // The mask of sides the quantity exists on, 0 if it has none; the next field is the side the
    // catalogue entry itself carries.
    int sides;
    int side;
    unsigned places;
  };
  struct Group {
    unsigned category;
    std::initializer_list<Column> columns;
  };
  // Tension crack water pressure and minimum active pressure are offered on the retained side
  // alone, so a set that lists them gets no excavated column for them.
  const int both = ColProps::BothSides, retained = ColProps::RetainedBit;
  const Group groups[] = {
      {R::Miscellaneous, {{R::Depth, 0, ColProps::NoSide, 2}}},
      {R::CoefficientsCategory, {{R::K, both, 0, 3}, {R::Kc, both, 0, 3}}},
      {R::StressesCategory,
       {{R::VertTotalStress, both, 0, 1},
        {R::PoreWaterPressure, both, 0, 1},
        {R::VertEffectiveStress, both, 0, 1},
        {R::HorzEffectiveStress, both, 0, 1},
        {R::HorzTotalStress, both, 0, 1}}},
      {R::SurchargesCategory, {{R::VertSurchargePressure, both, 0, 1}, {R::HorzSurchargePressure, both, 0, 1}}},
      {R::DesignPressuresCategory,
       {{R::SoilPressure, both, 0, 1},
        {R::SurchargePressure, both, 0, 1},
        {R::GroundPressure, both, 0, 1},
        {R::GroundwaterPressure, both, 0, 1},
        {R::TensionCrackWaterPressure, retained, 0, 1},
        {R::WaterPressure, both, 0, 1},
        {R::EarthPressure, both, 0, 1},
        {R::MinActivePressure, retained, 0, 1},
        {R::TotalPressure, both, 0, 1}}},
  };
  for (const Group &g : groups) {
    auto *category = new Category(BastraString(g.category));
    AppendCategory(category);
    for (const Column &c : g.columns)
      AppendAvailableColumn(new ColProps(*category, c.id, c.sides, c.side, ColProps::Right, c.places, true));
  }
}

// Leaves the page without a refresh and current_ as it was; the commands that call this do both
// after adding their columns.
void EarthPrSS::ResetToDepthColumn() {
  ClearColumnProperties();
  AppendColumnProperties(new ColProps(*FindProperty(R::Depth), ColProps::NoSide));
}

// The handler is passed in because it serves as the identity of the set. Every id must be in the
// catalogue, since the lookup is used without a test.
void EarthPrSS::ApplyColumnSet(Handler self, std::initializer_list<unsigned> ids) {
  ResetToDepthColumn();
  // With the sides outside, a side's columns stay together. The design pressures give 1 + 3 + 3 =
  // 7 columns; all columns give 1 + 18 + 16 = 35, two of the 18 being retained only.
  for (int side : {ColProps::Retained, ColProps::Excavated})
    for (unsigned id : ids) {
      const ColProps *p = FindProperty(id);
      if (p->IsSideAvailable(side)) AppendColumnProperties(new ColProps(*p, side));
    }
  Refresh();
  current_ = self;
}

void EarthPrSS::CmAllColumns() {
  // The order of the ids is the order of the columns, and it differs from the catalogue: K and Kc
  // follow the vertical effective stress.
  ApplyColumnSet(&EarthPrSS::CmAllColumns,
                 {R::VertTotalStress, R::PoreWaterPressure, R::VertEffectiveStress, R::K, R::Kc,
                  R::HorzEffectiveStress, R::HorzTotalStress, R::VertSurchargePressure, R::HorzSurchargePressure,
                  R::SoilPressure, R::SurchargePressure, R::GroundPressure, R::GroundwaterPressure,
                  R::TensionCrackWaterPressure, R::WaterPressure, R::EarthPressure, R::MinActivePressure,
                  R::TotalPressure});
}
void EarthPrSS::CmCoefficients() { ApplyColumnSet(&EarthPrSS::CmCoefficients, {R::K, R::Kc}); }
void EarthPrSS::CmSoilStresses() {
  ApplyColumnSet(&EarthPrSS::CmSoilStresses, {R::VertTotalStress, R::PoreWaterPressure, R::VertEffectiveStress,
                                              R::HorzEffectiveStress, R::HorzTotalStress});
}
void EarthPrSS::CmSurchargePressures() {
  ApplyColumnSet(&EarthPrSS::CmSurchargePressures, {R::VertSurchargePressure, R::HorzSurchargePressure});
}
void EarthPrSS::CmDesignPressures() {
  ApplyColumnSet(&EarthPrSS::CmDesignPressures, {R::EarthPressure, R::WaterPressure, R::TotalPressure});
}

void EarthPrSS::CmCustomColumns() {
  ResetToDepthColumn();
  // A placeholder whose category and name are not in the catalogue, without sides, put after the
  // depth.
  AppendColumnProperties(new ColProps(Category("<New>"), "<New>", "<New>", "", 0, ColProps::NoSide, ColProps::Right,
                                      2, true));
  Refresh();
  current_ = &EarthPrSS::CmCustomColumns;
}

void EarthPrSS::CeColumnSet(Handler set, TCommandEnabler &ce) {
  // Before a command has run, current_ holds its initial value and the design pressures are
  // checked.
  ce.SetCheck(current_ == set ? 1 : 0);
  ForwardEnabler(ce);
}

void EarthPrSS::DisplayValues(int column, int &row, const ColProps &props) {
  const EarthPressures *result = GetResult();
  // A case without a result, or a column without a caller, writes nothing and leaves row
  // unchanged.
  if (!result || !props.GetCaller()) return;
  // The operation gets the address of row, so the caller's own counter is the one it works on.
  DisplayValueOp op(this, column, &row, &props, UsesSIUnits());
  result->ForEachSubHorizon(op);
}
