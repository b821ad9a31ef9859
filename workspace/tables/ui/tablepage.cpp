/*
 * Fills a table page from the list of column objects it owns, and edits, saves and restores that
 * list. The column at index i is sheet column i + 1; a refresh clears its values, writes heading
 * and units, has DisplayColumn fill the rows and then sets width and number format. Dialogs and
 * layouts work on clones, so cancelling a dialog leaves the page's own objects as they were.
 * Formatting calls act on the sheet's current selection, which is therefore saved before and put
 * back after. The commands read that same selection to decide what they act on.
 */
#include "tablepage.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "application.h"
#include "dialog.h"
#include "docview.h"
#include "prompter.h"
#include "qvndoc.h"
#include "tablesids.h"
#include "uiconst.h"
#include "workbookids.h"
#include "zuraradll.h"

namespace {

std::string TypeMismatch() {
  std::string s = IdeString(IdeStrings::LayoutTypeMismatch);
  return s.empty() ? "Internal error: type mismatch in class PageLayout or derived class" : s;
}

std::string IdeText(unsigned id, const char *fallback) {
  std::string s = IdeString(id);
  return s.empty() ? fallback : s;
}

}  // namespace

const TModule *SpreadsheetColProps::ApplicationModule() {
  TApplication *app = TApplication::Current();
  return app ? app->GetModule() : nullptr;
}

void SpreadsheetPageLayout::GetLayout(const WorkbookPage &page) {
  const auto *table = dynamic_cast<const QVNSpreadsheetPage *>(&page);
  if (!table) throw TXOwl(TypeMismatch(), IdeStrings::LayoutTypeMismatch);
  QVNSpreadsheetPage::ColPropsList copies;
  QVNSpreadsheetPage::CloneProps(table->GetColumnProperties(), copies);
  // The old columns go only after the copies exist, so a failing Clone leaves the layout as it
  // was; the move itself would drop the old pointers without deleting them.
  EraseProperties();
  columns_ = std::move(copies);
}

void SpreadsheetPageLayout::SetLayout(WorkbookPage &page) {
  auto *table = dynamic_cast<QVNSpreadsheetPage *>(&page);
  if (!table) throw TXOwl(TypeMismatch(), IdeStrings::LayoutTypeMismatch);
  QVNSpreadsheetPage::ColPropsList copies;
  QVNSpreadsheetPage::CloneProps(columns_, copies);
  table->ClearColumnProperties();
  for (SpreadsheetColProps *p : copies) table->AppendColumnProperties(p);
  table->Refresh();
}

QVNSpreadsheetPage::QVNSpreadsheetPage(Scenario &scenario, TWindow *parent, const char *title, TModule *module)
    : SpreadsheetPage(scenario, parent, title, module) {
  ReadUnits();
  SetCommand(CM_SAVEAS, &QVNSpreadsheetPage::CmSaveAs);
  SetCommand(CM_EDITCOPY, &QVNSpreadsheetPage::CmEditCopy);
  SetEnabler(CM_EDITCOPY, &QVNSpreadsheetPage::CeEditCopy);
  SetCommand(CM_PROPERTIESSELECTEDOBJECT, &QVNSpreadsheetPage::CmPropertiesSelectedObject);
  SetEnabler(CM_PROPERTIESSELECTEDOBJECT, &QVNSpreadsheetPage::CePropertiesSelectedObject);
  SetCommand(CM_PROPERTIESPAGE, &QVNSpreadsheetPage::CmPropertiesPage);
  SetCommand(CM_FIXCOLUMNS, &QVNSpreadsheetPage::CmFixColumns);
  SetEnabler(CM_FIXCOLUMNS, &QVNSpreadsheetPage::CeFixColumns);
  SetCommand(CM_HIDE, &QVNSpreadsheetPage::CmHide);
  SetCommand(CM_SHOW, &QVNSpreadsheetPage::CmShow);
  SetEnabler(CM_HIDE, &QVNSpreadsheetPage::CeShowOrHide);
  SetEnabler(CM_SHOW, &QVNSpreadsheetPage::CeShowOrHide);
  // The workbook's refresh of the current page's contents.
  SetCommand(Workbook::CM_REFRESHCONTENTS, [this] { Refresh(); });
}

QVNSpreadsheetPage::~QVNSpreadsheetPage() { ClearColumnProperties(); }

void QVNSpreadsheetPage::ReadUnits() {
  const auto *doc = dynamic_cast<const QVNDocument *>(GetDocument());
  si_ = doc ? doc->UsesSIUnits() : true;
}

void QVNSpreadsheetPage::SetupWindow() {
  SetupColumns();
  // DisplayHeadings puts the units in row headingLines_ + 1, so the count must be set before the
  // Refresh at the end; with three heading lines the units stand in row 4.
  headingLines_ = CountHeadingLines();
  SpreadsheetPage::SetupWindow();
  HSS h = GetSheetHandle();
  const int n = static_cast<int>(columns_.size());
  SSSetMaxCol(h, n);
  if (n > 0) SSSetColWidth(h, 1, n, StandardWidth, true);
  SSSetAllowEditHeaders(h, false);
  SSSetAllowFillRange(h, false);
  SSSetAllowMoveRange(h, false);
  SSSetHdrSelection(h, false, true, true);
  SSSetFixedRows(h, 1, GetHeaderRows());
  Refresh();
}

void QVNSpreadsheetPage::Refresh() {
  // The units are read again on each refresh, so a changed choice in the document shows in the
  // headings.
  ReadUnits();
  HSS h = GetSheetHandle();
  if (!h) return;
  if (columns_.empty()) {
    // The sheet keeps at least one column: without columns it shows one
    // empty column rather than the values of the columns that were.
    SSSetMaxCol(h, 1);
    ClearAll(grid::kClearAll);
    return;
  }
  SSSetMaxCol(h, static_cast<int>(columns_.size()));
  for (int i = 0; i < static_cast<int>(columns_.size()); ++i) RefreshColumn(i);
}

PageLayout *QVNSpreadsheetPage::CreatePageLayout() const {
  auto layout = std::make_unique<SpreadsheetPageLayout>(GetPageTitle());
  layout->GetLayout(*this);
  return layout.release();
}

grid::Range QVNSpreadsheetPage::Selection() const {
  grid::Range r{0, 0, 0, 0};
  SSGetSelection(GetSheetHandle(), 0, &r.row1, &r.col1, &r.row2, &r.col2);
  return r;
}

void QVNSpreadsheetPage::SetSelection(const grid::Range &r) {
  SSSetSelection(GetSheetHandle(), r.row1, r.col1, r.row2, r.col2);
}

std::string QVNSpreadsheetPage::ColumnFormat(unsigned precision) {
  return grid::DecimalFormat(std::min(precision, ColProps::MaxPrecision));
}

void QVNSpreadsheetPage::RefreshColumn(int column) {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return;
  HSS h = GetSheetHandle();
  const int c = column + 1;
  int last = 0;
  if (SSGetLastRow(h, &last) != 0) throw TXOwl(LastRowOrColumnError(), IdeStrings::LastRowOrColumn);
  // Clearing down to the last used row of the whole sheet removes rows that a longer earlier
  // filling left behind; formats stay.
  if (last > 0) SSClearRange(h, 1, c, last, c, grid::kClearValues);
  DisplayHeadings(column);
  DisplayColumn(column);
  const ColProps &props = *columns_[static_cast<size_t>(column)];
  // The width follows what the column holds now, after it was refilled.
  int filled = 0;
  if (SSGetLastRow(h, &filled) != 0) throw TXOwl(LastRowOrColumnError(), IdeStrings::LastRowOrColumn);
  if (filled > 0) SSSetColWidthAuto(h, -1, c, filled, c, props.GetAutoSize());

  // The calls below format whatever is selected, so the user's selection is kept here and restored
  // at the end.
  const grid::Range kept = Selection();
  SSSetSelection(h, -1, c, 0, c);
  SSSetAllowInCellEditing(h, false);
  SSSetAllowDelete(h, false);
  SSSetAllowFillRange(h, false);
  SSSetAllowMoveRange(h, false);
  // The engine's alignment codes used here start at 2: Left gives 2, Centre 3 and Right 4.
  SSSetAlignment(h, static_cast<int>(props.GetAlignment()) + 2, false, 1, 0);
  SSSetNumberFormat(h, ColumnFormat(props.GetPrecision()).c_str());
  SetSelection(kept);
}

void QVNSpreadsheetPage::DisplayHeadings(int column) {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return;
  HSS h = GetSheetHandle();
  const ColProps &props = *columns_[static_cast<size_t>(column)];
  const int c = column + 1;
  std::string text = props.GetHeading();
  int row = 1;
  // Each pass writes the text before the first bar and cuts it off; what follows the last bar is
  // written below the loop. "Flow|rate" puts Flow in row 1 and rate in row 2.
  for (auto bar = text.find('|'); bar != std::string::npos; bar = text.find('|')) {
    SSSetTextRC(h, row, c, text.substr(0, bar).c_str());
    text.erase(0, bar + 1);
    ++row;
  }
  SSSetTextRC(h, row, c, text.c_str());
  // Units go to the same row in each column, however few lines this heading has, so that they line
  // up.
  SSSetTextRC(h, headingLines_ + 1, c, props.GetUnits(si_).c_str());

  const int header = GetHeaderRows();
  if (header < 1) return;
  const grid::Range kept = Selection();
  SSSetSelection(h, 1, c, header, c);
  SSSetPattern(h, 1, LightGrey, grid::kWhite);
  if (header == 1) {
    // One header row is boxed on all four sides.
    SetBorders(1, c, true, true, true, true);
  } else {
    // The rows together get one outline: with three header rows, row 1 has the top edge, row 3 the
    // bottom edge and row 2 only the sides.
    SetBorders(1, c, true, true, true, false);
    for (int r = 2; r < header; ++r) SetBorders(r, c, true, true, false, false);
    SetBorders(header, c, true, true, false, true);
  }
  SetSelection(kept);
}

void QVNSpreadsheetPage::SetBorders(int row, int column, bool left, bool right, bool top, bool bottom) {
  HSS h = GetSheetHandle();
  // This moves the selection and does not put it back; the caller must save and restore it, as
  // DisplayHeadings does.
  SSSetSelection(h, row, column, row, column);
  SSSetBorder(h, -1, left, right, top, bottom, false, grid::kBlack, Grey, Grey, grid::kWhite, grid::kBlack);
}

void QVNSpreadsheetPage::AppendHeading(int column, const std::string &text) {
  // The text goes into the last header row of the sheet alone, not into the column's settings, so
  // RefreshColumn clears it and it has to be written again.
  SSSetTextRC(GetSheetHandle(), GetHeaderRows(), column + 1, text.c_str());
}

void QVNSpreadsheetPage::ClearColumnProperties() {
  for (ColProps *p : columns_) delete p;
  columns_.clear();
}

void QVNSpreadsheetPage::AppendColumnProperties(ColProps *props) {
  // The list owns what it gets; nulls are dropped because the other methods follow each pointer
  // unchecked.
  if (props) columns_.push_back(props);
}

void QVNSpreadsheetPage::RemoveColumnProperties(int column) {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return;
  delete columns_[static_cast<size_t>(column)];
  // Later columns move down one index: without index 1 of three, the former index 2 is sheet
  // column 2. The sheet itself changes at the next refresh.
  columns_.erase(columns_.begin() + column);
}

void QVNSpreadsheetPage::CloneProps(const ColPropsList &from, ColPropsList &to) {
  // Copies are made first, so that a failing copy leaves to as it was.
  ColPropsList copies;
  try {
    for (const ColProps *p : from) copies.push_back(p->Clone());
  } catch (...) {
    for (ColProps *p : copies) delete p;
    throw;
  }
  for (ColProps *p : to) delete p;
  to = std::move(copies);
}

void QVNSpreadsheetPage::AddNewColumn(unsigned column) {
  int count = 0;
  if (SSGetMaxCol(GetSheetHandle(), &count) != 0) return;
  // A new column is added only when the edited one is the sheet's last: with four columns, index 3
  // passes (3 + 1 = 4) and index 2 does not.
  if (columns_.empty() || static_cast<long>(column) + 1 != count) return;
  columns_.push_back(columns_.front()->CloneEmpty());
  SSSetMaxCol(GetSheetHandle(), static_cast<int>(columns_.size()));
}

void QVNSpreadsheetPage::EditSelectedColumn(unsigned column) {
  if (column >= columns_.size()) return;
  // The dialog edits a copy, so cancelling leaves the column alone. The copy is declared before
  // the dialog and thus outlives it.
  std::unique_ptr<ColProps> copy(columns_[column]->Clone());
  std::unique_ptr<TDialog> dialog(GetColPropsDlg(*copy));
  const bool ok = dialog && dialog->Execute() == IDOK;
  if (ok) {
    columns_[column]->Copy(*copy);
    RefreshColumn(static_cast<int>(column));
    AddNewColumn(column);
  }
  FocusGrid();
}

void QVNSpreadsheetPage::EditPageProps() {
  ColPropsList working;
  // Frees the working columns on each way out, exceptions included; standing before the dialog, it
  // runs after the dialog is gone.
  struct Discard {
    ColPropsList &list;
    ~Discard() {
      for (ColProps *p : list) delete p;
    }
  } discard{working};
  CloneProps(columns_, working);
  std::unique_ptr<TDialog> dialog(GetPagePropsDlg(working));
  if (dialog && dialog->Execute() == IDOK) {
    // Cloned again rather than moved, because Discard still deletes the working list.
    CloneProps(working, columns_);
    SSSetMaxCol(GetSheetHandle(), static_cast<int>(columns_.size()));
    Refresh();
  }
  FocusGrid();
}

// Written as (row, column), (3,2) to (3,2) is a cell, (0,2) to (5000,2) a column, (4,0) to (4,20)
// a row, and (1,1) to (3,3) is Other.
QVNSpreadsheetPage::Picked QVNSpreadsheetPage::PickedBySelection(const grid::Range &r) const {
  // Whole columns (first row 0) span every row and whole rows (first
  // column 0) every column, whatever the last row or column reads.
  const bool oneColumn = r.col1 == r.col2 && r.col1 != 0;
  const bool oneRow = r.row1 == r.row2 && r.row1 != 0;
  if (oneColumn && oneRow) return Picked::Cell;
  if (oneColumn) return Picked::Column;
  if (oneRow) return Picked::Row;
  return Picked::Other;
}

void QVNSpreadsheetPage::CmPropertiesSelectedObject() {
  const grid::Range r = Selection();
  switch (PickedBySelection(r)) {
    case Picked::Cell:
      // The column is passed counted from 0 but the row from 1: the cell in row 5, column 3 gives
      // (2, 5).
      EditCellProps(r.col1 - 1, r.row1);
      break;
    case Picked::Column:
      if (r.col1 >= 1 && r.col1 <= static_cast<int>(columns_.size())) EditSelectedColumn(unsigned(r.col1 - 1));
      break;
    case Picked::Row:
      EditRowProps(r.row1);
      break;
    case Picked::Other:
      break;
  }
}

void QVNSpreadsheetPage::CePropertiesSelectedObject(TCommandEnabler &ce) {
  const grid::Range r = Selection();
  switch (PickedBySelection(r)) {
    case Picked::Cell:
      ce.SetText(IdeText(IdeStrings::CellProperties, "Properties of Cell..."));
      ce.Enable(false);
      break;
    case Picked::Column:
      ce.SetText(IdeText(IdeStrings::ColumnProperties, "Properties of Column..."));
      // A column past the page's columns has nothing to edit.
      ce.Enable(r.col1 <= static_cast<int>(columns_.size()));
      break;
    case Picked::Row:
      ce.SetText(IdeText(IdeStrings::RowProperties, "Properties of Row..."));
      ce.Enable(false);
      break;
    case Picked::Other:
      ce.Enable(false);
      break;
  }
}

void QVNSpreadsheetPage::CmEditCopy() { SSEditCopy(GetSheetHandle()); }

void QVNSpreadsheetPage::CeEditCopy(TCommandEnabler &ce) {
  int count = 0;
  ce.Enable(SSGetSelectionCount(GetSheetHandle(), &count) == 0 && count == 1);
}

void QVNSpreadsheetPage::CmFixColumns() {
  HSS h = GetSheetHandle();
  int first = 1, count = 0;
  SSGetFixedCols(h, &first, &count);
  // Works as a switch: fewer than two fixed columns count as off, because switching off leaves one
  // fixed. From off, a selection in column 3 fixes columns 1 to 3.
  if (count < 2)
    SSSetFixedCols(h, 1, Selection().col1);
  else
    SSSetFixedCols(h, first, 1);
}

void QVNSpreadsheetPage::CeFixColumns(TCommandEnabler &ce) {
  int first = 1, count = 0;
  SSGetFixedCols(GetSheetHandle(), &first, &count);
  if (count < 2) {
    const grid::Range r = Selection();
    ce.SetCheck(0);
    ce.Enable(r.col1 == r.col2);
  } else {
    ce.SetCheck(1);
    ce.Enable(true);
  }
}

void QVNSpreadsheetPage::CmHide() {
  const grid::Range r = Selection();
  // Row 0 is tested first, so a selection with both starts 0 is handled as columns; one that is
  // neither whole rows nor whole columns does nothing.
  if (r.row1 == 0)
    SSSetColWidth(GetSheetHandle(), r.col1, r.col2, 0, false);
  else if (r.col1 == 0)
    SSSetRowHeight(GetSheetHandle(), r.row1, r.row2, 0, false);
}

void QVNSpreadsheetPage::CmShow() {
  const grid::Range r = Selection();
  // Restores the standard size, not the one from before hiding, which is not kept.
  if (r.row1 == 0)
    SSSetColWidth(GetSheetHandle(), r.col1, r.col2, StandardWidth, true);
  else if (r.col1 == 0)
    SSSetRowHeight(GetSheetHandle(), r.row1, r.row2, StandardWidth, true);
}

void QVNSpreadsheetPage::CeShowOrHide(TCommandEnabler &ce) {
  const grid::Range r = Selection();
  ce.Enable(r.row1 == 0 || r.col1 == 0);
}

void QVNSpreadsheetPage::CmSaveAs() {
  namespace fs = std::filesystem;
  TFileDialogRequest request;
  request.owner = GetHandle();
  request.save = true;
  request.types = {{"Excel Workbook (*.xlsx)", "*.xlsx"}};
  request.defaultExt = "xlsx";
  request.confirmOverwrite = true;
  const auto *doc = dynamic_cast<const TFileDocument *>(GetDocument());
  if (doc && !doc->GetDocPath().empty())
    request.directory = fs::path(doc->GetDocPath()).parent_path().string();
  else
    request.directory = QDir::homePath().toStdString();  // never the (read-only) program folder
  // Leaving the dialog without a file ends the command before the sheet is renamed.
  if (!RunFileDialog(request)) return;
  HSS h = GetSheetHandle();
  if (!h) return;
  // The worksheet takes the page's name (cut to what the format allows).
  h->SetName(GetPageTitle());
  if (SSWrite(h, request.fileName.c_str(), grid::kFileXlsx) != 0)
    MessageBox(SSGetLastError(h), nullptr, MB_OK | MB_ICONEXCLAMATION);
}
