// The table of one earth-pressure case of a stage: one row per sub-horizon
// of the case's result from the top of the wall down, one column per
// quantity and side, from a catalogue of 19 quantities in five categories.
// Six commands of the View menu choose fixed column sets (all,
// coefficients, soil stresses, surcharge pressures, design pressures) or a
// custom one.
#pragma once

#include "earthprpage.h"
#include "resulttable.h"

class EarthPrSS : public BastraSpreadsheetPage, public EarthPrPage {
 public:
  static constexpr int CM_ALLCOLUMNS = 16267;
  static constexpr int CM_COEFFICIENTS = 16268;
  static constexpr int CM_SOILSTRESSES = 16269;
  static constexpr int CM_SURCHARGEPRESSURES = 16270;
  static constexpr int CM_DESIGNPRESSURES = 16271;
  static constexpr int CM_CUSTOMCOLUMNS = 16272;
  // The tab picture.
  static constexpr int Picture = 1101;

  EarthPrSS(Stage &stage, const std::string &caseTitle, ResultAccessorFn accessor, TWindow *parent,
            const char *title, TModule *module);

  // "Earth Pressures " and the case title; the tab shows the case title.
  std::string GetPageTitle() const override;
  std::string GetTabTitle() const override { return GetCaseTitle(); }
  TBitmap *CreatePicture() const override;
  void RestoreFactoryLayout() override { CmDesignPressures(); }
  void SetupColumns() override;
  void DisplayValues(int column, int &row, const ColProps &props) override;

  // Only the depth column.
  void ResetToDepthColumn();
  void CmAllColumns();
  void CmCoefficients();
  void CmSoilStresses();
  void CmSurchargePressures();
  void CmDesignPressures();
  void CmCustomColumns();
  void CeAllColumns(TCommandEnabler &ce) { CeColumnSet(&EarthPrSS::CmAllColumns, ce); }
  void CeCoefficients(TCommandEnabler &ce) { CeColumnSet(&EarthPrSS::CmCoefficients, ce); }
  void CeSoilStresses(TCommandEnabler &ce) { CeColumnSet(&EarthPrSS::CmSoilStresses, ce); }
  void CeSurchargePressures(TCommandEnabler &ce) { CeColumnSet(&EarthPrSS::CmSurchargePressures, ce); }
  void CeDesignPressures(TCommandEnabler &ce) { CeColumnSet(&EarthPrSS::CmDesignPressures, ce); }
  void CeCustomColumns(TCommandEnabler &ce) { CeColumnSet(&EarthPrSS::CmCustomColumns, ce); }

 private:
  using Handler = void (EarthPrSS::*)();
  // Depth, then for the retained and then the excavated side a copy of
  // each listed column offered on that side; Refresh; the handler becomes
  // the current set.
  void ApplyColumnSet(Handler self, std::initializer_list<unsigned> ids);
  void CeColumnSet(Handler set, TCommandEnabler &ce);

  Handler current_ = &EarthPrSS::CmDesignPressures;
};
