/*
 * Builds the frame that result tables share: a derived page fills a catalogue of columns, the
 * shown columns are copies of its entries, and DisplayColumn starts a row counter at the last
 * header row and hands it to the derived page's DisplayValues. DisplayValueOp then moves that
 * counter down one row per sub-horizon, so columns filled by separate walks line up.
 */
#include "resulttable.h"

#include <algorithm>

#include "bastramodule.h"
#include "resulttablestrings.h"

BastraSpreadsheetPage::BastraSpreadsheetPage(Scenario &stage, TWindow *parent, const char *title, TModule *module)
    : QVNSpreadsheetPage(stage, parent, title, module), stage_(stage) {}

BastraSpreadsheetPage::~BastraSpreadsheetPage() {
  ClearAvailableColumns();
  for (Category *c : categories_) delete c;
  categories_.clear();
}

void BastraSpreadsheetPage::ClearAvailableColumns() {
  for (ColProps *p : available_) delete p;
  available_.clear();
}

void BastraSpreadsheetPage::SetupWindow() {
  QVNSpreadsheetPage::SetupWindow();
  SSSetFixedCols(GetSheetHandle(), 1, 1);
}

void BastraSpreadsheetPage::DisplayHeadings(int column) {
  QVNSpreadsheetPage::DisplayHeadings(column);
  if (column < 0 || column >= static_cast<int>(GetColumnProperties().size())) return;
  const auto *props = dynamic_cast<const ColProps *>(GetColumnProperties()[static_cast<size_t>(column)]);
  if (!props) return;
  if (props->GetSide() == ColProps::Retained)
    AppendHeading(column, BastraString(ResultTableStrings::RetainedSide));
  else if (props->GetSide() == ColProps::Excavated)
    AppendHeading(column, BastraString(ResultTableStrings::ExcavatedSide));
}

void BastraSpreadsheetPage::DisplayColumn(int column) {
  if (column < 0 || column >= static_cast<int>(GetColumnProperties().size())) return;
  const auto *props = dynamic_cast<const ColProps *>(GetColumnProperties()[static_cast<size_t>(column)]);
  if (!props) return;
  // With two heading lines GetHeaderRows gives 4, so the first value lands in row 5: the counter
  // is raised before the write.
  int row = GetHeaderRows();
  DisplayValues(column, row, *props);
}

// A heading breaks its lines at '|', so one with two bars counts 1 + 2 = 3.
int BastraSpreadsheetPage::CountHeadingLines() {
  int lines = 1;
  for (const ColProps *p : available_) {
    const std::string &h = p->GetHeading();
    lines = std::max(lines, 1 + static_cast<int>(std::count(h.begin(), h.end(), '|')));
  }
  return lines;
}

// The column found stays owned by the catalogue and its pointer is invalid after
// ClearAvailableColumns; copy the column to show it.
BastraSpreadsheetPage::ColProps *BastraSpreadsheetPage::FindProperty(unsigned id) const {
  const std::string name = SpreadsheetColProps::GetName(*BastraModule::Instance(), id);
  ColProps *found = nullptr;
  for (ColProps *p : available_)
    if (p->GetName() == name) found = p;
  if (!found) {
    std::string text = BastraString(ResultTableStrings::PropertyNotFound);
    if (text.empty()) text = "Unable to find property";
    throw TXOwl(text + " " + name, ResultTableStrings::PropertyNotFound);
  }
  return found;
}

void BastraSpreadsheetPage::ForwardEnabler(TCommandEnabler &ce) {
  TWindow *parent = GetParentO();
  if (forwarding_ || !parent) return;
  forwarding_ = true;
  try {
    parent->RouteEnabler(ce);
  } catch (...) {
    // The flag is cleared on the throwing path too; left set, it would make later enablers return
    // at once.
    forwarding_ = false;
    throw;
  }
  forwarding_ = false;
}

// answers_ reads caller_, which must stay declared before it, since members are initialised in
// declaration order. A null caller gives false.
BastraSpreadsheetPage::DisplayValueOp::DisplayValueOp(BastraSpreadsheetPage *page, int column, int *row,
                                                      const ColProps *props, bool si)
    : page_(page),
      column_(column),
      row_(row),
      props_(props),
      si_(si),
      caller_(props->GetCaller()),
      answers_(caller_ && caller_->Answers(props->GetSide())) {}

void BastraSpreadsheetPage::DisplayValueOp::operator()(const SubHorizon *s) {
  ++*row_;
  if (!answers_) return;
  SSSetNumberRC(page_->GetSheetHandle(), *row_, column_ + 1, caller_->Value(s, props_->GetSide(), si_));
}
