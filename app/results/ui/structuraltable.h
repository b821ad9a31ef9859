// The structural forces table of a stage: for every sub-horizon of the
// stage's structural-forces calculation the depth, the unfactored and
// factored bending moment and shear force per metre of wall, and at every
// horizon with a prop or anchor the unfactored and factored prop force per
// metre and per prop, in the row of the horizon's first sub-horizon. Four
// column sets and a custom one come from the View menu; Find moves to the
// largest or smallest value of a column.
#pragma once

#include "basedlg.h"
#include "resulttable.h"

class Horizon;
class Stage;
class TCheckBox;
class TRadioButton;

class StructuralSpreadsheet : public BastraSpreadsheetPage {
 public:
  // Column-set and find commands.
  static constexpr int CM_ALLCOLUMNS = 16285;
  static constexpr int CM_BENDINGMOMENTS = 16286;
  static constexpr int CM_SHEARFORCES = 16287;
  static constexpr int CM_PROPFORCES = 16288;
  static constexpr int CM_CUSTOMCOLUMNS = 16289;
  static constexpr int CM_FIND = 24351;
  // The tab picture.
  static constexpr int Picture = 1104;

  class BaseDisplayPropForceOp;
  class DisplayPropForceOp;
  class DisplayDesignPropForceOp;
  class DisplayPropForcePerPropOp;
  class DisplayDesignPropForcePerPropOp;

  // The stage must be a construction stage.
  StructuralSpreadsheet(Scenario &stage, TWindow *parent, const char *title, TModule *module);

  std::string GetPageTitle() const override;
  TBitmap *CreatePicture() const override;
  // The "All" set.
  void RestoreFactoryLayout() override { CmAllColumns(); }
  // Heading lines and units: no structural column has a side.
  int GetHeaderRows() const override { return GetHeadingLines() + 1; }
  void SetupColumns() override;
  void DisplayValues(int column, int &row, const ColProps &props) override;

  void CmAllColumns();
  void CmBendingMoments();
  void CmShearForces();
  void CmPropForces();
  void CmCustomColumns();
  void CmFind();
  // Enabled while the first selection lies in one column.
  void CeFind(TCommandEnabler &ce);

  // Makes the data cell with the largest (smallest) number of the sheet
  // column the active cell and the top row of the view; ignoreSign
  // compares magnitudes. Only data rows and cells holding numbers take
  // part; of equal values the upper row wins. Nothing moves when the
  // column holds no number.
  void FindMax(int column, bool ignoreSign);
  void FindMin(int column, bool ignoreSign);

  // The command of the column set last applied.
  int CurrentColumnSet() const { return current_; }
  const Stage &GetStage() const { return stage_; }

 private:
  using Handler = void (StructuralSpreadsheet::*)();
  // Depth, then copies of the listed catalogue columns; Refresh; the
  // command becomes the current set.
  void ApplyColumnSet(int command, std::initializer_list<unsigned> ids);
  void CeColumnSet(int command, TCommandEnabler &ce);
  void Find(int column, bool ignoreSign, bool maximum);

  const Stage &stage_;
  int current_ = CM_ALLCOLUMNS;
};

// Writes a force of every supported horizon into the row of its first
// sub-horizon (row counter + 1) and moves the counter past the horizon's
// sub-horizons, supported or not.
class StructuralSpreadsheet::BaseDisplayPropForceOp : public UnaryFunctor<const Horizon *, void> {
 public:
  BaseDisplayPropForceOp(StructuralSpreadsheet *page, int column, int *row, const ColProps *props, bool si)
      : page_(page), column_(column), row_(row), props_(props), si_(si) {}
  void operator()(const Horizon *h) override;

 protected:
  // The kind's force in its display unit.
  virtual double Force(const Horizon &h) const = 0;
  bool SI() const { return si_; }

 private:
  StructuralSpreadsheet *page_;
  int column_;
  int *row_;
  const ColProps *props_;
  bool si_;
};

class StructuralSpreadsheet::DisplayPropForceOp : public BaseDisplayPropForceOp {
 public:
  using BaseDisplayPropForceOp::BaseDisplayPropForceOp;

 protected:
  double Force(const Horizon &h) const override;
};

class StructuralSpreadsheet::DisplayDesignPropForceOp : public BaseDisplayPropForceOp {
 public:
  using BaseDisplayPropForceOp::BaseDisplayPropForceOp;

 protected:
  double Force(const Horizon &h) const override;
};

class StructuralSpreadsheet::DisplayPropForcePerPropOp : public BaseDisplayPropForceOp {
 public:
  using BaseDisplayPropForceOp::BaseDisplayPropForceOp;

 protected:
  double Force(const Horizon &h) const override;
};

class StructuralSpreadsheet::DisplayDesignPropForcePerPropOp : public BaseDisplayPropForceOp {
 public:
  using BaseDisplayPropForceOp::BaseDisplayPropForceOp;

 protected:
  double Force(const Horizon &h) const override;
};

// The Find dialog (resource 24): Maximum or Minimum, and Ignore Sign.
class FindMinMaxDlg : public Dialog {
 public:
  static constexpr int Resource = 24;
  static constexpr int MaximumButton = 101;
  static constexpr int MinimumButton = 103;
  static constexpr int IgnoreSignBox = 11;

  explicit FindMinMaxDlg(TWindow *parent);
  void SetupWindow() override;
  void CmOk() override;

  bool findMaximum = true;
  bool ignoreSign = true;

 private:
  TRadioButton *maximum_;
  TRadioButton *minimum_;
  TCheckBox *ignore_;
};
