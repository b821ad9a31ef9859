/*
 * Shows a stage's structural forces as a result table and finds the extreme value of one column.
 * SetupColumns fills the catalogue, which has to happen before a column set is applied or a value
 * displayed, because both look columns up through FindProperty, which throws when the name is
 * missing. A column set command replaces the shown columns with copies from the catalogue and
 * records itself in current_ for the menu's check mark. Values come from the stage's result, by
 * horizon for prop forces and by sub-horizon for the rest.
 */
#include "structuraltable.h"

#include <cmath>
#include <limits>

#include "application.h"
#include "bastramodule.h"
#include "controls.h"
#include "earthpressures.h"
#include "gdi.h"
#include "resulttablestrings.h"
#include "stage.h"
#include "uiconst.h"

namespace R = ResultTableStrings;

namespace {

// The display units of the prop forces: kN/m or kip/ft per metre of wall,
// kN or kip per prop.
double PerLength(const Horizon::Force &f, bool si) {
  return f.As(QuantityUIHelper<Horizon::Force>(si).OutputUnits(si));
}
// A force per prop is carried in the Moment type: kN has the same dimension as kNm per metre of
// wall. Its display units must therefore come from the Moment helper, not the Force one.
double PerProp(const Horizon::Moment &f, bool si) {
  return f.As(QuantityUIHelper<Horizon::Moment>(si).OutputUnits(si));
}

}  // namespace

// The cast is to a reference, so a scenario that is not a Stage throws std::bad_cast here and no
// page is built.
StructuralSpreadsheet::StructuralSpreadsheet(Scenario &stage, TWindow *parent, const char *title, TModule *module)
    : BastraSpreadsheetPage(stage, parent, title, module), stage_(dynamic_cast<Stage &>(stage)) {
  SetCommand(CM_ALLCOLUMNS, &StructuralSpreadsheet::CmAllColumns);
  SetCommand(CM_BENDINGMOMENTS, &StructuralSpreadsheet::CmBendingMoments);
  SetCommand(CM_SHEARFORCES, &StructuralSpreadsheet::CmShearForces);
  SetCommand(CM_PROPFORCES, &StructuralSpreadsheet::CmPropForces);
  SetCommand(CM_CUSTOMCOLUMNS, &StructuralSpreadsheet::CmCustomColumns);
  // One handler serves the five commands. The id is captured by value because the enablers run
  // long after the loop variable is gone.
  for (int id : {CM_ALLCOLUMNS, CM_BENDINGMOMENTS, CM_SHEARFORCES, CM_PROPFORCES, CM_CUSTOMCOLUMNS})
    SetEnabler(id, [this, id](TCommandEnabler &ce) { CeColumnSet(id, ce); });
  SetCommand(CM_FIND, &StructuralSpreadsheet::CmFind);
  SetEnabler(CM_FIND, &StructuralSpreadsheet::CeFind);
}

std::string StructuralSpreadsheet::GetPageTitle() const { return BastraString(R::StructuralForcesTitle); }

TBitmap *StructuralSpreadsheet::CreatePicture() const {
  return new TBitmap(TBitmap::FromResource(*BastraModule::Instance(), "bitmaps/" + std::to_string(Picture) + ".png"));
}

void StructuralSpreadsheet::SetupColumns() {
  ClearAvailableColumns();
  auto *category = new Category(BastraString(R::StructuralCategory));
  AppendCategory(category);
  AppendAvailableColumn(new ColProps(*category, R::Depth, 0, ColProps::NoSide, ColProps::Right, 3, true));
  // The loop needs the text ids from UnfactoredMoment to FactoredPropForce to be consecutive; an
  // id inserted between them becomes a column of this table.
  for (unsigned id = R::UnfactoredMoment; id <= R::FactoredPropForce; ++id)
    AppendAvailableColumn(new ColProps(*category, id, 0, ColProps::NoSide, ColProps::Right, 1, true));
}

// Depth is put first whatever the set, so ids must not list it again, and it is the column that
// stays fixed when the sheet scrolls.
void StructuralSpreadsheet::ApplyColumnSet(int command, std::initializer_list<unsigned> ids) {
  ClearColumnProperties();
  AppendColumnProperties(new ColProps(*FindProperty(R::Depth), ColProps::NoSide));
  for (unsigned id : ids) AppendColumnProperties(new ColProps(*FindProperty(id), ColProps::NoSide));
  Refresh();
  current_ = command;
}

void StructuralSpreadsheet::CmAllColumns() {
  ApplyColumnSet(CM_ALLCOLUMNS, {R::UnfactoredMoment, R::UnfactoredShear, R::UnfactoredUnitPropForce,
                                 R::UnfactoredPropForce, R::FactoredMoment, R::FactoredShear,
                                 R::FactoredUnitPropForce, R::FactoredPropForce});
}
void StructuralSpreadsheet::CmBendingMoments() {
  ApplyColumnSet(CM_BENDINGMOMENTS, {R::UnfactoredMoment, R::FactoredMoment});
}
void StructuralSpreadsheet::CmShearForces() { ApplyColumnSet(CM_SHEARFORCES, {R::UnfactoredShear, R::FactoredShear}); }
void StructuralSpreadsheet::CmPropForces() {
  ApplyColumnSet(CM_PROPFORCES, {R::UnfactoredUnitPropForce, R::UnfactoredPropForce, R::FactoredUnitPropForce,
                                 R::FactoredPropForce});
}

void StructuralSpreadsheet::CmCustomColumns() {
  ClearColumnProperties();
  AppendColumnProperties(new ColProps(*FindProperty(R::Depth), ColProps::NoSide));
  // The placeholder column is built from literal texts, not from the catalogue, so FindProperty
  // cannot find it by its name.
  AppendColumnProperties(new ColProps(Category("<New>"), "<New>", "<New>", "", 0, ColProps::NoSide, ColProps::Right,
                                      2, true));
  Refresh();
  current_ = CM_CUSTOMCOLUMNS;
}

void StructuralSpreadsheet::CeColumnSet(int command, TCommandEnabler &ce) {
  ce.SetCheck(current_ == command ? 1 : 0);
  ForwardEnabler(ce);
}

void StructuralSpreadsheet::DisplayValues(int column, int &row, const ColProps &props) {
  const EarthPressures *result = stage_.GetStructuralForces();
  // Without a result the column keeps its headings and has no values.
  if (!result) return;
  const bool si = UsesSIUnits();
  const std::string &name = props.GetName();
  // Columns are told apart by name, since a shown column is a copy and its address differs from
  // the catalogue's. The four prop forces belong to a whole horizon and walk horizons; other
  // columns walk sub-horizons through their caller, and one without a caller stays empty.
  auto walk = [&](BaseDisplayPropForceOp &&op) { result->ForEachHorizon(op); };
  if (name == FindProperty(R::UnfactoredUnitPropForce)->GetName())
    walk(DisplayPropForceOp(this, column, &row, &props, si));
  else if (name == FindProperty(R::FactoredUnitPropForce)->GetName())
    walk(DisplayDesignPropForceOp(this, column, &row, &props, si));
  else if (name == FindProperty(R::UnfactoredPropForce)->GetName())
    walk(DisplayPropForcePerPropOp(this, column, &row, &props, si));
  else if (name == FindProperty(R::FactoredPropForce)->GetName())
    walk(DisplayDesignPropForcePerPropOp(this, column, &row, &props, si));
  else if (props.GetCaller()) {
    DisplayValueOp op(this, column, &row, &props, si);
    result->ForEachSubHorizon(op);
  }
}

// Writes the force in the horizon's first row, then skips the rows of its sub-horizons to stay
// level with the other columns. From counter 4, a supported horizon of three sub-horizons writes
// in row 5 and leaves 7, so the next one starts in row 8. Without a support the cell stays empty
// but the rows still count.
void StructuralSpreadsheet::BaseDisplayPropForceOp::operator()(const Horizon *h) {
  if (h->HasSupport()) SSSetNumberRC(page_->GetSheetHandle(), *row_ + 1, column_ + 1, Force(*h));
  *row_ += h->NumSubHorizons();
}

double StructuralSpreadsheet::DisplayPropForceOp::Force(const Horizon &h) const {
  return PerLength(h.PropForce(), SI());
}
double StructuralSpreadsheet::DisplayDesignPropForceOp::Force(const Horizon &h) const {
  return PerLength(h.DesignPropForce(), SI());
}
double StructuralSpreadsheet::DisplayPropForcePerPropOp::Force(const Horizon &h) const {
  return PerProp(h.PropForcePerProp(), SI());
}
double StructuralSpreadsheet::DisplayDesignPropForcePerPropOp::Force(const Horizon &h) const {
  return PerProp(h.DesignPropForcePerProp(), SI());
}

// ---------------------------------------------------------------- Find

void StructuralSpreadsheet::CmFind() {
  TApplication *app = TApplication::Current();
  FindMinMaxDlg dialog(app ? app->GetMainWindow() : nullptr);
  if (dialog.Execute() == IDOK) {
    const grid::Range r = Selection();
    if (dialog.findMaximum)
      FindMax(r.col1, dialog.ignoreSign);
    else
      FindMin(r.col1, dialog.ignoreSign);
  }
  // Reached after Cancel as well, so the keyboard returns to the grid either way.
  FocusGrid();
}

void StructuralSpreadsheet::CeFind(TCommandEnabler &ce) {
  const grid::Range r = Selection();
  // The search covers a single column, so a selection across several disables the command.
  ce.Enable(r.col1 == r.col2);
}

void StructuralSpreadsheet::FindMax(int column, bool ignoreSign) { Find(column, ignoreSign, true); }
void StructuralSpreadsheet::FindMin(int column, bool ignoreSign) { Find(column, ignoreSign, false); }

// Takes a sheet column, counted from 1. For -5 and 3 the maximum is 3, but with the sign ignored
// it is the row of -5; the minimum moves from -5 to 3 likewise.
void StructuralSpreadsheet::Find(int column, bool ignoreSign, bool maximum) {
  HSS h = GetSheetHandle();
  if (!h || column < 1) return;
  int last = 0;
  if (SSGetLastRow(h, &last) != 0) return;
  // Header rows hold texts, which the sheet reads as 0: only the data rows'
  // numbers are searched, so a heading never wins.
  int bestRow = 0;
  double best = 0.0;
  for (int r = GetHeaderRows() + 1; r <= last; ++r) {
    // Also passes over the empty cells that horizons without a support leave in the prop force
    // columns.
    if (h->Kind(r, column) != grid::CellKind::Number) continue;
    double v = 0.0;
    if (SSGetNumberRC(h, r, column, &v) != 0) continue;
    if (ignoreSign) v = std::fabs(v);
    // bestRow 0 means nothing found yet, so the first number is taken whatever its sign. The
    // strict comparisons keep the topmost of equal values.
    if (bestRow == 0 || (maximum ? v > best : v < best)) {
      best = v;
      bestRow = r;
    }
  }
  // A column without numbers leaves the active cell and the scroll position alone.
  if (bestRow == 0) return;
  SSSetActiveCell(h, bestRow, column);
  SSSetTopRow(h, bestRow);
}

// ---------------------------------------------------------------- dialog

FindMinMaxDlg::FindMinMaxDlg(TWindow *parent)
    : Dialog(parent, TResId(Resource), BastraModule::Instance()),
      maximum_(new TRadioButton(this, MaximumButton)),
      minimum_(new TRadioButton(this, MinimumButton)),
      ignore_(new TCheckBox(this, IgnoreSignBox)) {}

void FindMinMaxDlg::SetupWindow() {
  Dialog::SetupWindow();
  maximum_->SetCheck(findMaximum ? 1 : 0);
  minimum_->SetCheck(findMaximum ? 0 : 1);
  ignore_->SetCheck(ignoreSign ? 1 : 0);
}

void FindMinMaxDlg::CmOk() {
  // The choices are copied to the fields before the base ends the dialog, as CmFind reads them
  // only after Execute has returned.
  findMaximum = maximum_->GetCheck() == 1;
  ignoreSign = ignore_->GetCheck() == 1;
  Dialog::CmOk();
}
