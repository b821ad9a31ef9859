// The result table: the base of every table page that lists a calculation
// of a stage, one row per sub-horizon from the top of the wall down. It
// keeps a catalogue of the columns the page can show, grouped in
// categories, from which the shown columns are copied; each column reads
// its values through the value caller of its name, on its side of the wall
// (shown as the last header line), in the document's units.
#pragma once

#include <string>
#include <vector>

#include "functor.h"
#include "resultcolumns.h"
#include "tablepage.h"

class BastraSpreadsheetPage : public QVNSpreadsheetPage {
 public:
  using ColProps = ResultColProps;
  using Caller = ResultCaller;
  class DisplayValueOp;
  // The property dialogs and their pages (resultsheets.h).
  class ColShowPage;
  class AllColsShowPage;
  class OrderPage;
  class ColPropsDlg;
  class PagePropsDlg;

  BastraSpreadsheetPage(Scenario &stage, TWindow *parent, const char *title, TModule *module);
  // Deletes the catalogue and the categories.
  ~BastraSpreadsheetPage() override;

  std::string GetTabTitle() const override { return GetPageTitle(); }
  void RestoreFactoryLayout() override {}
  // The table page's set-up, then the first (depth) column stays in view
  // when the sheet scrolls sideways.
  void SetupWindow() override;
  // The column dialog on a copy of one column (frame 15002) and the page
  // dialog on a copy of the column list (frame 15003), over the catalogue,
  // under the main window.
  TDialog *GetColPropsDlg(QVNSpreadsheetPage::ColProps &props) override;
  TDialog *GetPagePropsDlg(ColPropsList &props) override;
  // Heading lines, the units row and the side line.
  int GetHeaderRows() const override { return GetHeadingLines() + 2; }
  // The base's header, then "Retained" or "Excavated" in the last header
  // row of a column of side 0 or 1.
  void DisplayHeadings(int column) override;
  // DisplayValues with the row counter at the last header row; nothing for
  // a column of another class.
  void DisplayColumn(int column) override;
  // The most heading lines among the catalogue's columns (not only the
  // shown ones), at least 1.
  int CountHeadingLines() override;
  // Writes one column's values, each into the row after the counter (the
  // counter is incremented first).
  virtual void DisplayValues(int column, int &row, const ColProps &props) = 0;

  // The catalogue's column whose name is the name part of the program's
  // text id; the last of several. TXOwl "Unable to find property <name>"
  // when none has it.
  ColProps *FindProperty(unsigned id) const;
  void AppendAvailableColumn(ColProps *props) { available_.push_back(props); }
  void ClearAvailableColumns();
  void AppendCategory(Category *category) { categories_.push_back(category); }
  const std::vector<ColProps *> &GetAvailableColumns() const { return available_; }
  const std::vector<Category *> &GetCategories() const { return categories_; }
  Scenario &GetScenario() const { return stage_; }

 protected:
  // Passes a column-set enabler on to the page's parent window, which
  // decides whether the item is enabled. The parent's route may lead back
  // into this page (the focus is in its grid): that second visit does
  // nothing.
  void ForwardEnabler(TCommandEnabler &ce);

 private:
  Scenario &stage_;
  bool forwarding_ = false;
  std::vector<ColProps *> available_;
  std::vector<Category *> categories_;
};

// Writes one column's value of each sub-horizon it is applied to into the
// next sheet row (row counter first incremented), in sheet column
// column + 1. A side the column's caller has no value of leaves the cell
// empty.
class BastraSpreadsheetPage::DisplayValueOp : public UnaryFunctor<const SubHorizon *, void> {
 public:
  // The column's caller is looked up once for the walk.
  DisplayValueOp(BastraSpreadsheetPage *page, int column, int *row, const ColProps *props, bool si);
  void operator()(const SubHorizon *s) override;

 private:
  BastraSpreadsheetPage *page_;
  int column_;
  int *row_;
  const ColProps *props_;
  bool si_;
  const Caller *caller_;
  bool answers_;
};
